#pragma once
// A look fixture lit by one sun over a grey ground, with a caster whose shadow the
// caching tests follow on the ground.
#include "tests/render/LookFixture.h"

namespace gf::test {

class SunlitGround : public LookFixture {
protected:
    // The main camera, a sun `elevation` degrees down, and the ground; the caster is the test's.
    void AddSunAndGround(float elevation) {
        camera = &MainCamera();
        sun = &Object("Sun", {0, 5, 0});
        sun->transform().SetLocalEulerAngles({elevation, -30, 0});
        sun->AddComponent<Light>()->type = LightType::Directional;
        Shape(Object("Ground", {0, 0, 0}), "plane", Paint("LookGround", {0.7f, 0.7f, 0.7f, 1}));
    }
    // Where the caster's centre throws its shadow on the ground.
    glm::vec3 ShadowOnGround() const {
        const glm::vec3 c = caster->transform().position();
        const glm::vec3 along = sun->transform().forward();
        return c + along * (-c.y / along.y);
    }
    int Brightness(const images::Image& image, glm::vec3 world) const {
        const Rgb p = PixelAt(image, camera->WorldToScreenPoint(world));
        return p.r + p.g + p.b;
    }

    Camera* camera = nullptr;
    GameObject* sun = nullptr;
    GameObject* caster = nullptr;
};

}  // namespace gf::test
