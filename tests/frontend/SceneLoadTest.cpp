// The loading screen: covers, holds its animation while the target loads in the
// background, fades the music to the target's tune, uncovers and removes itself; a load
// that fails leaves it covering the screen.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicPlayer.h"
#include "tests/audio/SoundFiles.h"
#include "tests/frontend/FrontFixture.h"

namespace glassfire::test {
namespace {

// The cover animation: covered at 0.4 s, gone at 1.0 s.
constexpr const char* kCoverClip =
    R"({"length": 1.0, "events": [{"time": 0.4, "op": "OnLoadScene"}, {"time": 1.0, "op": "OnAnimFinished"}]})";
constexpr const char* kCoverController =
    R"({"layers": [{"name": "Base", "default": "Cover", "states": [{"name": "Cover", "clip": "cover"}]}]})";

class SceneLoadTest : public FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        WriteScenes(3);
        WriteAsset("anim/cover.clip.json", kCoverClip);
        WriteAsset("anim/cover.controller.json", kCoverController);
        // Clips are cached for the run by name: every test gets names of its own.
        tag = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(std::filesystem::path(AssetFile("sounds")));
        for (const char* tune : {"menu", "game"}) gf::test::WriteToneWav(AssetFile("sounds/" + tag + tune + ".wav"), 5.0f);
        ASSERT_TRUE(world().LoadSceneNow(1).ok);
        AddScene(R"({"objects": [{"name": "Music", "components": [
            {"type": "AudioSource", "playOnAwake": false, "output": "Music", "clip": ")" + tag + R"(menu"},
            {"type": "MusicPlayer", "MainBgm": ")" + tag + R"(menu", "GameBGM": ")" + tag + R"(game"}]}]})");
        musicPlayer = MusicPlayer::_instance->GetComponent<gf::AudioSource>();
    }
    std::string AssetFile(const std::string& relative) const { return gf::paths::AssetDir() + "/" + relative; }

    // The loading screen as the menu and the level copy it, with or without its animation.
    void AddLoadingScreen(bool animated) {
        AddScene(std::string(R"({"objects": [{"name": "Loading", "components": [{"type": "Canvas"}, )") +
                 (animated ? R"({"type": "Animator", "controller": "cover"}, )" : "") +
                 R"({"type": "AsyncScenLoad", "lvl": "LevelNumber", "Filler": "Loading/Bar"}],
                 "children": [{"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": 1, "fillAmount": 0}]}]}]})");
        loading = world().FindByName("Loading");
        ASSERT_TRUE(loading);
    }

    std::string tag;
    gf::AudioSource* musicPlayer = nullptr;
    gf::Ref<gf::GameObject> loading;
};

TEST_F(SceneLoadTest, TheLevelNumberPicksTheSceneAndTheTune) {
    struct Case {
        int level;
        int scene;
        const char* tune;
    };
    for (const Case& c : {Case{0, 1, "menu"}, Case{3, 2, "game"}}) {
        SCOPED_TRACE(c.level);
        levelNumber->value = c.level;
        AddLoadingScreen(true);
        Run(0.5);  // covered: the animation holds while the scene loads
        Run(0.5);
        EXPECT_EQ(world().activeSceneIndex(), c.scene);
        ASSERT_TRUE(loading) << "kept across the load";
        EXPECT_FLOAT_EQ(loading->Find("Bar")->GetComponent<gf::Image>()->fillAmount, 1.0f);
        Run(2.5);  // the fade out ends and the target's tune starts
        EXPECT_EQ(musicPlayer->clip->name(), tag + c.tune);
        EXPECT_FALSE(loading) << "removed once its animation ended";
    }
}

TEST_F(SceneLoadTest, AFailedLoadLeavesTheScreenCovered) {
    world().SetBuildList({"scenes/s0.json", "scenes/s1.json", "scenes/missing.json"});
    levelNumber->value = 1;
    gf::log::Capture log;
    AddLoadingScreen(true);
    Run(3.0);
    ASSERT_TRUE(loading);
    EXPECT_EQ(loading->GetComponent<gf::Animator>()->speed, 0.0f);
    EXPECT_TRUE(log.Contains("scene 2 did not load", gf::LogLevel::Error));
}

TEST_F(SceneLoadTest, WithoutAnAnimatorItLoadsAtOnceAndRemovesItself) {
    levelNumber->value = 2;
    gf::log::Capture log;
    AddLoadingScreen(false);
    Run(0.5);
    EXPECT_EQ(world().activeSceneIndex(), 2);
    EXPECT_FALSE(loading);
    EXPECT_TRUE(log.Contains("no Animator", gf::LogLevel::Error));
}

}  // namespace
}  // namespace glassfire::test
