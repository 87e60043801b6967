// Draws small scenes through a real GL context and checks the pixels: the sky's gradient
// whichever way the view looks, a lit shelf with glass bottles, a rope, a spark burst, a red
// marker where the camera's projection puts it, a weapon camera drawn over everything on its
// own layer, and a skinned bar bent by its joint in the vertex shader.
#include <filesystem>
#include <set>

#include <stb_image.h>

#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "engine/core/Screen.h"
#include "engine/platform/DriverCommands.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/render/LookFixture.h"
#include "tests/render/SkinnedBar.h"

namespace gf::test {
namespace {

using LookTest = LookFixture;

// One frame of the full shelf scene answers several questions: whether anything was drawn, whether
// the marker lands where the camera projects it, whether the sky is at the top, and whether both
// ways of saving a picture work.
TEST_F(LookTest, ShelfSceneShowsTheSkyAndTheMarkerWhereItIsProjected) {
    Camera& cam = MainCamera();
    BuildShelf();
    GameObject& marker = Object("Marker", {0.0f, 1.25f, -1.0f}, glm::vec3(0.3f));
    Shape(marker, "box", Paint("LookRed", {0.9f, 0.05f, 0.05f, 1}));
    // Three frames, to match options.frames in the fixture; with fewer, frame3.png would not be
    // there to load below.
    const images::Image image = Draw(3);
    ASSERT_EQ(image.width, screen::Width());
    ASSERT_EQ(image.height, screen::Height());

    // Each channel keeps its top five bits and the three are packed into one number, so white
    // becomes 31 << 10 | 31 << 5 | 31 = 32767. Shades closer than about eight levels mostly fall
    // together, so slight noise cannot pass for a drawn scene.
    std::set<int> colours;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        colours.insert((image.rgba[i] >> 3) << 10 | (image.rgba[i + 1] >> 3) << 5 | (image.rgba[i + 2] >> 3));
    EXPECT_GT(colours.size(), 200u) << "the frame looks blank";

    const Rgb red = PixelAt(image, cam.WorldToScreenPoint(marker.transform().position()));
    // Lighting changes how bright the marker is, so the checks ask for a modest red and for its
    // ratio to the other channels, not for an exact colour.
    EXPECT_GT(red.r, 90);
    EXPECT_GT(red.r, 3 * red.g);
    EXPECT_GT(red.r, 3 * red.b);

    // A screen y two below the height lands on the second image row from the top, above the wall
    // and the shelf.
    const Rgb sky = PixelAt(image, {float(image.width) / 2, float(image.height) - 2, 0});
    EXPECT_GT(sky.b, sky.r + 40) << "the top of the frame should be sky blue";

    // The frame the options asked for was written too.
    int w = 0, h = 0, n = 0;
    unsigned char* png = stbi_load(dir.File("frame3.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(w, image.width);
    EXPECT_EQ(h, image.height);
    stbi_image_free(png);

    // Kept next to the test binary for a look by eye.
    const DriverCommand* command = FindDriverCommand("screenshot");
    ASSERT_NE(command, nullptr);
    // The name is relative, so the picture goes to the working directory, where the next check
    // looks for it.
    const Json answer = (*command)(world, Json{{"op", "screenshot"}, {"file", "render_look.png"}});
    EXPECT_EQ(answer["width"], image.width);
    EXPECT_TRUE(std::filesystem::exists("render_look.png"));
}

// The sky's gradient by the height (y) of the direction a pixel looks along.
glm::vec3 SkyGradient(const Camera& cam, float y) {
    // Both halves meet at the horizon colour when y is 0. Above it the power 0.6 moves quickly
    // towards the top colour; below it the horizon darkens to 70 percent, reached at y = -0.25 and
    // held from there down. The numbers must agree with what the renderer draws, as the test below
    // allows hardly any difference.
    const glm::vec3 top(cam.skyTop), horizon(cam.skyHorizon);
    if (y >= 0.0f) return glm::mix(horizon, top, std::pow(y, 0.6f));
    return glm::mix(horizon, horizon * 0.7f, std::min(-y * 4.0f, 1.0f));
}

TEST_F(LookTest, TheSkyShowsItsGradientWhereverTheViewLooks) {
    // Strong, unlike colours make a wrong blend or a flipped direction show up in all three
    // channels.
    Camera& cam = MainCamera();
    cam.skyTop = {0.1f, 0.2f, 0.9f, 1};
    cam.skyHorizon = {0.95f, 0.7f, 0.4f, 1};
    // Round the horizon (across azimuth 0 too), straight up and down and near them.
    for (float pitch : {-90.0f, -72.0f, -25.0f, 0.0f, 35.0f, 75.0f, 90.0f})
        for (float yaw : {0.0f, 50.0f, 95.0f, 178.0f, 181.0f, 266.0f, 355.0f}) {
            SCOPED_TRACE(testing::Message() << "pitch " << pitch << ", yaw " << yaw);
            cam.transform().SetLocalEulerAngles({pitch, yaw, 0.0f});
            const images::Image image = Draw(1);
            int wrong = 0;
            // Nine columns by seven rows give the 63 samples. The division is done on whole
            // pixels, so at a width of 480 the columns run from 0 through 59 up to 479, and the
            // added half puts each one on a pixel's centre.
            for (int i = 0; i <= 8; ++i)
                for (int j = 0; j <= 6; ++j) {
                    const glm::vec3 at{float(i * (image.width - 1) / 8) + 0.5f, float(j * (image.height - 1) / 6) + 0.5f, 0};  // a pixel's centre
                    // The expected colour comes from the world direction of the camera's own ray
                    // through that pixel, so it holds for any pitch and yaw without separate
                    // cases.
                    const glm::vec3 want = SkyGradient(cam, cam.ScreenPointToRay(at).direction.y) * 255.0f;
                    const Rgb seen = PixelAt(image, at);
                    // The comparison yields one or zero, so a pixel counts once however many
                    // channels are off. Two levels out of 255 are allowed for rounding.
                    wrong += std::abs(seen.r - int(std::lround(want.r))) > 2 || std::abs(seen.g - int(std::lround(want.g))) > 2 ||
                             std::abs(seen.b - int(std::lround(want.b))) > 2;
                }
            EXPECT_EQ(wrong, 0) << "of 63 pixels";
        }
}

// Guards the choice of lights for each object: the range has to be tested against the object's
// extent. By its centre, 2.2 away with a range of 2, the block would be left unlit.
TEST_F(LookTest, APointLightLightsWhatItsRangeReachesThoughItsCentreLiesFarther) {
    Camera& cam = MainCamera();
    cam.clearFlags = CameraClearFlags::Color;
    cam.backgroundColor = {0, 0, 0, 1};
    Shape(Object("Block", {0, 0, 0}, glm::vec3(2.0f)), "box", Paint("LookWall", {0.6f, 0.6f, 0.6f, 1}));
    // 2.2 units from the block's centre, 1.2 from its near face.
    auto* lamp = Object("Lamp", {0, 0, -2.2f}).AddComponent<Light>();
    lamp->range = 2.0f;
    lamp->intensity = 3.0f;
    // The sampled point on the near face is about 1.3 from the lamp, well within its range.
    const glm::vec3 face = cam.WorldToScreenPoint({0, 0.5f, -1.0f});
    const Rgb lit = PixelAt(Draw(1), face);
    // The same pixel with the lamp off is the baseline, so other light on the block cannot make
    // the check pass.
    lamp->SetEnabled(false);
    const Rgb dark = PixelAt(Draw(1), face);
    EXPECT_GT(lit.r, dark.r + 30);
}

TEST_F(LookTest, LinesShowOverTheSkyWithNoGlassDrawnBeforeThem) {
    Camera& cam = MainCamera();
    // The line is the only thing to draw here besides the sky, so it cannot depend on meshes or
    // glass having been drawn first.
    auto* line = Object("Rope", {0, 0, 0}).AddComponent<LineRenderer>();
    line->points = {{-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}};
    line->startWidth = line->endWidth = 0.3f;
    line->color = {1.0f, 0.1f, 0.1f, 1};
    const Rgb rope = PixelAt(Draw(1), cam.WorldToScreenPoint({0.0f, 1.0f, 0.0f}));
    EXPECT_GT(rope.r, 150);
    // Red alone could be a blend of the two; low blue shows that the sky was really covered.
    EXPECT_LT(rope.b, 80) << "the sky's blue, not the rope";
}

TEST_F(LookTest, ACameraWithNothingToDrawPaintsItsColourAndShowsMeshesThatCome) {
    Camera& cam = MainCamera();
    cam.clearFlags = CameraClearFlags::Color;
    cam.backgroundColor = {0.1f, 0.6f, 0.2f, 1};
    const glm::vec3 middle{240, 160, 0};
    // The clear colour in bytes: 0.1, 0.6 and 0.2 times 255 come to about 26, 153 and 51, each
    // allowed to be off by up to three.
    const auto isBackground = [](Rgb c) { return std::abs(c.r - 26) < 4 && std::abs(c.g - 153) < 4 && std::abs(c.b - 51) < 4; };
    // This runs before the first mesh exists, so the camera must clear the screen with an empty
    // scene.
    EXPECT_TRUE(isBackground(PixelAt(Draw(2), middle)));

    GameObject& block = Object("Block", {0, 1.0f, 0});
    Shape(block, "box", Paint("LookRed", {0.9f, 0.05f, 0.05f, 1}));
    const glm::vec3 at = cam.WorldToScreenPoint(block.transform().position());
    // Showing, hiding and showing again covers both changes: a stale picture would fail the middle
    // step, and a mesh that is dropped for good would fail the last.
    for (bool shown : {true, false, true}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        block.SetActive(shown);
        const Rgb seen = PixelAt(Draw(2), at);
        // One comparison serves both cases: the background must be seen exactly when the block is
        // hidden.
        EXPECT_EQ(isBackground(seen), !shown);
        if (shown) {
            EXPECT_GT(seen.r, 3 * seen.g);
        }
    }
}

TEST_F(LookTest, AWeaponCameraDrawsItsLayerOverTheMainView) {
    Camera& cam = MainCamera();
    BuildShelf();
    // Behind the wall for the main camera, but on the weapon camera's own layer.
    GameObject& gun = Object("Gun", {1.2f, 1.1f, 3.0f}, glm::vec3(0.5f), kWeaponLayer);
    Shape(gun, "box", Paint("LookYellow", {1.0f, 0.85f, 0.1f, 1}));
    GameObject& weaponCamera = Object("Weapon Camera", cam.transform().position());
    // The overlay takes over the main camera's position, rotation and field of view, so a point
    // projected through one camera falls on the same pixel in the other.
    weaponCamera.transform().localRotation = cam.transform().rotation();
    auto* overlay = weaponCamera.AddComponent<Camera>();
    overlay->fieldOfView = cam.fieldOfView;
    // The higher depth draws this camera after the main one. DepthOnly then keeps the picture
    // already there but forgets its distances, which lets the gun at z = 3 appear in front of the
    // wall at z = 1.5.
    overlay->depth = 1.0f;
    overlay->clearFlags = CameraClearFlags::DepthOnly;
    overlay->cullingMask = 1 << kWeaponLayer;

    const glm::vec3 at = cam.WorldToScreenPoint(gun.transform().position());
    const Rgb yellow = PixelAt(Draw(2), at);
    EXPECT_GT(yellow.r, 120);
    EXPECT_GT(yellow.g, 100);
    EXPECT_LT(yellow.b, yellow.g / 2);

    // Without it the wall hides the gun.
    overlay->SetEnabled(false);
    // The main camera's mask also leaves out the gun's layer, so with the overlay off no camera
    // draws the gun.
    const Rgb wall = PixelAt(Draw(1), at);
    EXPECT_GT(wall.b, wall.r - 10) << "the wall's blue-grey, not the gun";
    EXPECT_GT(wall.b, 2 * (yellow.b + 1) / 3);
}

// Both renderers are added without materials, so the colours sampled below have to come from the
// model files.
TEST_F(LookTest, ModelsFromOurToolDrawTheirOwnMaterials) {
    GameObject& eye = Object("Main Camera", {0, 0.12f, -0.45f});
    eye.tag = "MainCamera";
    eye.transform().LookAt({0, 0.1f, 0});
    auto* cam = eye.AddComponent<Camera>();
    cam->fieldOfView = 40.0f;
    cam->clearFlags = CameraClearFlags::Color;
    cam->backgroundColor = {0, 0, 0, 1};
    GameObject& sun = Object("Sun", {0, 1, 0});
    sun.transform().SetLocalEulerAngles({40, 30, 0});
    sun.AddComponent<Light>()->type = LightType::Directional;
    GameObject& gun = Object("Gun", {-0.09f, 0.1f, 0});
    gun.transform().SetLocalEulerAngles({0, 90, 0});  // barrel to the right
    // Here the asset directory is left as it is, so both models must be present in the normal one.
    gun.AddComponent<MeshFilter>()->mesh = "handgun.gltf";
    gun.AddComponent<MeshRenderer>();
    GameObject& bottle = Object("Bottle", {0.12f, 0, 0.05f});
    bottle.AddComponent<MeshFilter>()->mesh = "bottle.gltf";
    bottle.AddComponent<MeshRenderer>();

    const images::Image image = Draw(1);
    std::string error;
    // Saved for viewing only; the checks below sample the image captured before it.
    ASSERT_TRUE(render->Screenshot(world, "render_models.png", error)) << error;
    // The label is opaque paper: bright and warm where the bottle's middle is projected.
    const Rgb label = PixelAt(image, cam->WorldToScreenPoint(bottle.transform().TransformPoint({0, 0.085f, -0.0386f})));
    // The sampled spot is given in the bottle's own space and carried to the world by its
    // transform, so moving the bottle keeps the check valid. Moving the label on the model does
    // not.
    EXPECT_GT(label.r, 120);
    EXPECT_GT(label.r, label.b);
    // The grip is dark polymer, not the black background: it is lit.
    const Rgb grip = PixelAt(image, cam->WorldToScreenPoint(gun.transform().TransformPoint({0, -0.06f, -0.03f})));
    // The background is pure black, so a small sum is enough to tell the grip from it, while the
    // upper limit on red keeps the grip dark.
    EXPECT_GT(grip.r + grip.g + grip.b, 10);
    EXPECT_LT(grip.r, 100);
}

}  // namespace
}  // namespace gf::test

namespace gf::test {
namespace {

// Poses a joint by hand and checks that the drawn mesh follows. Three samples are needed: one
// where the bent half should be, one on the half that must not move, and one where the tip stood,
// which would stay red if the bar were drawn unbent.
TEST_F(LookTest, ASkinnedBarIsDrawnWhereItsJointBendsIt) {
    Camera& cam = MainCamera();
    cam.clearFlags = CameraClearFlags::Color;
    cam.backgroundColor = {0, 0, 1, 1};
    GameObject& sun = Object("Sun", {0, 5, 0});
    sun.transform().SetLocalEulerAngles({50, -30, 0});
    sun.AddComponent<Light>()->type = LightType::Directional;
    // The folder has to exist before the bar is written, since the model is later looked up by
    // name under the asset directory.
    std::filesystem::create_directories(dir.File("models"));
    std::string error;
    ASSERT_TRUE(WriteBar(dir.path(), Material::Default(), error)) << error;
    const std::string assets = paths::AssetDir();
    // The directory is switched only while the components are added and goes back before the first
    // frame, so bar.gltf has to be loaded by then.
    paths::SetAssetDir(dir.path());
    GameObject& bar = Object("Bar", {0, 0, 0});
    bar.AddComponent<MeshFilter>()->mesh = "bar.gltf";
    bar.AddComponent<SkinnedMeshRenderer>()->materials = {Paint("LookRed", {1, 0.1f, 0.1f, 1})};
    paths::SetAssetDir(assets);
    // A frame runs before the joint is looked up by its path under the bar.
    world.Frame(1.0f / 60.0f);
    GameObject* tip = bar.Find("Root/Tip");
    ASSERT_TRUE(tip);
    // A quarter turn about +z carries +y to -x. A point 0.7 above the joint, at (0, 1.7, 0),
    // therefore moves to (-0.7, 1, 0), and these are the places sampled below.
    tip->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));

    const images::Image image = Draw(2);
    // The background is full blue with no red, so asking for high red and low blue separates the
    // bar from it clearly.
    auto red = [](Rgb c) { return c.r > 120 && c.b < 80; };
    EXPECT_TRUE(red(PixelAt(image, cam.WorldToScreenPoint({-0.7f, 1.0f, 0.0f})))) << "the bent half lies along -x";
    EXPECT_TRUE(red(PixelAt(image, cam.WorldToScreenPoint({0.0f, 0.4f, 0.0f})))) << "the root half stands";
    EXPECT_FALSE(red(PixelAt(image, cam.WorldToScreenPoint({0.0f, 1.7f, 0.0f})))) << "nothing where the tip stood";
}

}  // namespace
}  // namespace gf::test
