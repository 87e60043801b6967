// Clips and controllers read from asset files and named by scene files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

namespace gf {
namespace {

// Points the asset directory at a temporary one for each test, so that scenes find the files the
// test writes. The destructor restores the old directory before the members go, so the setting
// does not outlive the temporary directory it names.
class AnimationFiles : public ::testing::Test {
protected:
    AnimationFiles() : previousAssets(paths::AssetDir()) {
        RegisterAnimTypes();
        std::filesystem::create_directories(dir.File("anim"));
        paths::SetAssetDir(dir.path());
    }
    ~AnimationFiles() override { paths::SetAssetDir(previousAssets); }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a scene is loaded.
    void Write(const std::string& relative, const std::string& text) { std::ofstream(dir.File(relative)) << text; }

    test::TempDir dir;
    std::string previousAssets;
    World world;
};

TEST_F(AnimationFiles, SceneComponentsNameClipsAndControllers) {
    // Cover raises y from 0 to 2 in 1 s; the pulse below takes the x scale from 1 to 3 in 2 s.
    Write("anim/files_cover.clip.json", R"({"length": 1, "curves": [{"property": "position.y", "keys": [[0, 0], [1, 2]]}]})");
    Write("anim/files_pulse.clip.json", R"({"length": 2, "loop": true, "curves": [{"property": "scale.x", "keys": [[0, 1], [2, 3]]}]})");
    Write("anim/files_screen.controller.json", R"({"layers": [{"states": [{"name": "Cover", "clip": "files_cover"}]}]})");
    const SceneLoadResult loaded = world.AddSceneJson(Json::parse(R"({"objects": [
        {"name": "Loading", "components": [{"type": "Animator", "controller": "files_screen", "speed": 0.5}]},
        {"name": "Star", "components": [{"type": "Animation", "clip": "files_pulse", "clips": ["files_cover"]}]}]})"),
                                                      "test-scene");
    ASSERT_TRUE(loaded.ok) << (loaded.errors.empty() ? "" : loaded.errors.front());
    world.Frame(0.5f);
    GameObject* loading = world.FindByPath("Loading");
    GameObject* star = world.FindByPath("Star");
    ASSERT_TRUE(loading && star);
    // A quarter of the way from 0 to 2.
    EXPECT_NEAR(loading->transform().localPosition.y, 0.5f, 1e-4f);  // 0.25 s at speed 0.5
    EXPECT_TRUE(loading->GetComponent<Animator>()->GetCurrentState(0).IsName("Cover"));
    Animation* pulse = star->GetComponent<Animation>();
    EXPECT_TRUE(pulse->IsPlaying("files_pulse"));
    // The Animation component runs at normal speed: 0.5 s of 2 s is a quarter of the way from 1 to
    // 3, so 1.5.
    EXPECT_NEAR(star->transform().localScale.x, 1.5f, 1e-4f);
    // This clip comes from the component's clips list, not from its main clip field.
    EXPECT_TRUE(pulse->Play("files_cover"));
}

// Covers two failures: a clip file that is not JSON and a controller file that does not exist.
TEST_F(AnimationFiles, MissingOrBrokenFilesAreLoggedOnceAndLeaveTheFieldEmpty) {
    Write("anim/files_broken.clip.json", "{ not json");
    log::Capture capture;
    const SceneLoadResult loaded = world.AddSceneJson(Json::parse(R"({"objects": [
        {"name": "A", "components": [{"type": "Animation", "clip": "files_broken"}, {"type": "Animator", "controller": "files_nothing"}]}]})"),
                                                      "test-scene");
    EXPECT_FALSE(loaded.errors.empty());
    EXPECT_EQ(anim::FindClip("files_broken"), nullptr);
    // Asks again for the missing controller while the log is still captured, so a repeated report
    // would raise the count below.
    EXPECT_EQ(anim::FindController("files_nothing"), nullptr);
    // Two frames, so that a report made on every update would also be counted.
    world.Frame(0.1f);
    world.Frame(0.1f);
    GameObject* a = world.FindByPath("A");
    ASSERT_TRUE(a);
    EXPECT_FALSE(a->GetComponent<Animation>()->IsPlaying());
    int reports = 0;
    // Each comparison adds 1 or 0, which counts the lines naming the file.
    for (const LogLine& line : capture.Lines()) reports += line.text.find("files_nothing.controller.json") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // Besides the file report, the Animator itself says that it has nothing to run.
    EXPECT_TRUE(capture.Contains("has no controller", LogLevel::Error));
}

}  // namespace
}  // namespace gf
