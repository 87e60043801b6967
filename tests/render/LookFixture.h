/*
 * Gives drawing tests a world with a real renderer and reads back what it drew. SetUp installs
 * rendering and keeps the RenderSystem pointer; the scene helpers then add objects, materials and
 * cameras to the shared world, and Draw advances that world before capturing an image for PixelAt
 * to sample. Positions reach PixelAt through a camera's WorldToScreenPoint, so tests name points
 * in the world instead of fixed pixels. Without a display SetUp skips the test and render stays
 * null. Materials live in the global AssetDatabase, which TearDown empties, so their pointers last
 * for one test only.
 */
#pragma once
// A real GL window at 480x320 with the rendering types installed, and helpers to build
// small scenes, draw them and read their pixels. Needs an X display (xvfb-run -a).
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"
#include "tests/support/LookContext.h"
#include "tests/support/TempDir.h"

namespace gf::test {

constexpr int kWeaponLayer = 8;

struct Rgb {
    int r, g, b;
};

class LookFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from this function only. A derived SetUp goes on running after its
        // call here, so it must check IsSkipped before it builds anything.
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display: run under xvfb-run -a";
        log::SetEcho(true);
        EngineOptions options;
        options.width = 480;
        options.height = 320;
        options.gles = LookOnGles();
        options.fixedDt = 1.0 / 60.0;
        options.screenshotFile = dir.File("frame3.png");
        // The screenshot belongs to the third frame, so a test that wants the file has to run at
        // least three.
        options.frames = 3;
        InstallRender(world, options);
        render = world.GetSystem<RenderSystem>();
        ASSERT_TRUE(render && render->drawing()) << "no GL window";
    }

    GameObject& Object(const char* name, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f), int layer = 0) {
        GameObject& go = world.CreateObject(name);
        go.transform().localPosition = position;
        go.transform().localScale = scale;
        go.layer = layer;
        return go;
    }

    // The database holds the material and callers get a borrowed pointer. Glass is given a much
    // smoother surface, 0.9 against 0.3, for sharper highlights.
    Material* Paint(const char* name, glm::vec4 color, bool glass = false) {
        Material* m = AssetDatabase::Instance().Create<Material>(name);
        m->color = color;
        m->glass = glass;
        m->smoothness = glass ? 0.9f : 0.3f;
        return m;
    }

    // Returns the filter so that a caller can go on to set the profile a "lathe" mesh needs.
    MeshFilter& Shape(GameObject& go, const char* mesh, Material* material) {
        auto* filter = go.AddComponent<MeshFilter>();
        filter->mesh = mesh;
        go.AddComponent<MeshRenderer>()->materials = {material};
        return *filter;
    }

    Camera& MainCamera() {
        GameObject& go = Object("Main Camera", {0, 1.6f, -5});
        go.tag = "MainCamera";
        go.transform().LookAt({0, 1.0f, 0});
        auto* cam = go.AddComponent<Camera>();
        cam->fieldOfView = 50.0f;
        // Clears bit 8 and keeps the others, so objects on the weapon layer show only through a
        // camera that asks for them.
        cam->cullingMask = ~(1 << kWeaponLayer);
        return *cam;
    }

    // The shelf scene in front of MainCamera.
    void BuildShelf() {
        GameObject& sun = Object("Sun", {0, 5, 0});
        sun.transform().SetLocalEulerAngles({50, -30, 0});
        auto* light = sun.AddComponent<Light>();
        light->type = LightType::Directional;
        light->intensity = 0.9f;
        GameObject& lamp = Object("Lamp", {-1.5f, 2.0f, -1.0f});
        auto* point = lamp.AddComponent<Light>();
        point->color = {1.0f, 0.8f, 0.5f, 1.0f};
        point->intensity = 1.5f;
        point->range = 6.0f;

        Shape(Object("Ground", {0, 0, 0}), "plane", Paint("LookGround", {0.55f, 0.55f, 0.5f, 1}));
        Shape(Object("Wall", {0, 1.5f, 1.5f}, {6, 3, 0.2f}), "box", Paint("LookWall", {0.6f, 0.62f, 0.7f, 1}));
        Shape(Object("Shelf", {0, 0.8f, 0.5f}, {4, 0.1f, 0.8f}), "box", Paint("LookWood", {0.45f, 0.3f, 0.15f, 1}));
        Material* glass = Paint("LookGlass", {0.2f, 0.7f, 0.3f, 0.35f}, true);
        // Bottles stand 0.8 apart at x = -1.6, -0.8, 0, 0.8 and 1.6, all sharing one glass
        // material.
        for (int i = 0; i < 5; ++i) {
            MeshFilter& bottle = Shape(Object("Bottle", {-1.6f + 0.8f * float(i), 0.85f, 0.5f}), "lathe", glass);
            bottle.profile = {{0.12f, 0}, {0.14f, 0.05f}, {0.14f, 0.4f}, {0.06f, 0.55f}, {0.04f, 0.7f}, {0.045f, 0.72f}};
        }
        GameObject& rope = Object("Rope", {0, 0, 0});
        auto* line = rope.AddComponent<LineRenderer>();
        line->points = {{-1.2f, 3.0f, 0.3f}, {-1.2f, 1.6f, 0.3f}};
        line->startWidth = line->endWidth = 0.03f;
        line->color = {0.35f, 0.25f, 0.1f, 1};
        GameObject& sparks = Object("Sparks", {1.0f, 1.4f, 0.0f});
        // The object stays inactive while the component is set up, so playOnAwake takes effect
        // with the burst, shape and speed already in place.
        sparks.SetActive(false);
        auto* ps = sparks.AddComponent<ParticleSystem>();
        ps->playOnAwake = true;
        ps->burstCount = 40;
        ps->shape = EmitterShape::Sphere;
        ps->startSpeed = 4.0f;
        ps->startSize = 0.06f;
        ps->startColor = {1.0f, 0.8f, 0.3f, 1};
        ps->additive = true;
        sparks.SetActive(true);
    }

    Rgb PixelAt(const images::Image& image, glm::vec3 screenPoint) const {
        // Screen y counts from the bottom and image rows from the top: at a height of 320, a
        // screen y of 0.5 becomes row 319. Nothing is clamped, so the point has to lie inside the
        // image.
        const int x = int(screenPoint.x), y = image.height - 1 - int(screenPoint.y);  // image rows from the top
        const unsigned char* p = &image.rgba[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }

    // Steps the world by a fixed sixtieth of a second per frame, then captures. A failed capture
    // is reported but does not stop the test, and the image returned is then not usable for
    // sampling.
    images::Image Draw(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60.0f);
        images::Image image;
        std::string error;
        EXPECT_TRUE(render->Capture(world, image, error)) << error;
        return image;
    }

    void TearDown() override { AssetDatabase::Instance().Clear(); }

    TempDir dir;
    World world;
    RenderSystem* render = nullptr;
};

}  // namespace gf::test
