// The loading screen: covers, holds its animation while the target loads in the
// background, fades the music to the target's tune, uncovers and removes itself; a load
// that fails or stalls is told in a notice and ends in the menu.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/ui/Image.h"
#include "game/audio/MusicPlayer.h"
#include "game/menu/AsyncScenLoad.h"
#include "game/state/GameEvent.h"
#include "tests/game/GameTestSupport.h"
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
        gf::Registry::Instance().Add<Tally>("Tally");
        gf::AssetDatabase::Instance().Create<GameEvent>("ShowNotice");
        // The music player's object is kept across loads; it also counts the notices.
        AddScene(R"({"objects": [{"name": "Music", "components": [
            {"type": "AudioSource", "playOnAwake": false, "output": "Music", "clip": ")" + tag + R"(menu"},
            {"type": "MusicPlayer", "MainBgm": ")" + tag + R"(menu", "GameBGM": ")" + tag + R"(game"},
            {"type": "Tally"},
            {"type": "GameEventListener", "Event": "ShowNotice", "Response": [{"target": "Music", "component": "Tally", "op": "Add"}]}]}]})");
        musicPlayer = MusicPlayer::_instance->GetComponent<gf::AudioSource>();
        noticeShown = world().FindByName("Music")->GetComponent<Tally>();
    }
    std::string AssetFile(const std::string& relative) const { return gf::paths::AssetDir() + "/" + relative; }

    // The loading screen as the menu and the level copy it, with or without its animation.
    void AddLoadingScreen(bool animated) {
        AddScene(std::string(R"({"objects": [{"name": "Loading", "components": [{"type": "Canvas"}, )") +
                 (animated ? R"({"type": "Animator", "controller": "cover"}, )" : "") +
                 R"({"type": "AsyncScenLoad", "lvl": "LevelNumber", "Filler": "Loading/Bar", "infomsg": "Notice", "NoticeEvent": "ShowNotice"}],
                 "children": [{"name": "Bar", "components": [{"type": "RectTransform"}, {"type": "Image", "imageType": 1, "fillAmount": 0}]}]}]})");
        loading = world().FindByName("Loading");
        ASSERT_TRUE(loading);
    }

    std::string tag;
    gf::AudioSource* musicPlayer = nullptr;
    Tally* noticeShown = nullptr;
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
        // The file is parsed on a worker thread: frames until the bar is full, however long
        // that takes on this machine.
        auto filled = [&] { return loading->Find("Bar")->GetComponent<gf::Image>()->fillAmount; };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (loading && filled() < 1.0f && std::chrono::steady_clock::now() < deadline) Frame();
        EXPECT_EQ(world().activeSceneIndex(), c.scene);
        ASSERT_TRUE(loading) << "kept across the load";
        EXPECT_FLOAT_EQ(filled(), 1.0f);
        Run(2.5);  // the fade out ends and the target's tune starts
        EXPECT_EQ(musicPlayer->clip->name(), tag + c.tune);
        EXPECT_FALSE(loading) << "removed once its animation ended";
    }
}

TEST_F(SceneLoadTest, AFailedOrStalledLoadTellsThePlayerAndGoesToTheMenu) {
    const struct {
        const char* what;
        std::vector<std::string> buildList;
        int level;
        int scene;         // where the player ends up
        const char* text;  // the notice
    } cases[] = {
        {"level file missing", {"scenes/s0.json", "scenes/s1.json", "scenes/missing.json"}, 4, 1,
         "Loading failed: back to the menu"},
        {"level parse stalled", {"scenes/s0.json", "scenes/s1.json", "scenes/stalled.json"}, 4, 1,
         "Loading failed: back to the menu"},
        {"the menu itself missing", {"scenes/s0.json", "scenes/missing.json", "scenes/s2.json"}, 0, 0, "Loading failed"},
    };
    // A pipe that no one writes: reading it waits for ever, as a stuck parse would.
    const std::string pipe = AssetFile("scenes/stalled.json");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(world().LoadSceneNow(0).ok);
        world().SetBuildList(c.buildList);
        levelNumber->value = c.level;
        gf::log::Capture log;
        AddLoadingScreen(true);
        loading->GetComponent<AsyncScenLoad>()->stallSeconds = 0.3f;
        // The stall is measured in real time: frames a little apart until the screen is gone.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (loading && std::chrono::steady_clock::now() < deadline) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_EQ(world().activeSceneIndex(), c.scene);
        EXPECT_EQ(notice->value, c.text);
        EXPECT_EQ(noticeShown->count, 1);
        EXPECT_EQ(levelNumber->value, 0) << "the level number says where the player is";
        EXPECT_FALSE(loading) << "uncovered and removed";
        EXPECT_TRUE(log.Contains(c.scene == 1 ? "back to the menu" : "uncovers what is there", gf::LogLevel::Error));
        noticeShown->count = 0;
    }
    // Let the stalled read end, so its thread finishes.
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) close(writer);
}

TEST_F(SceneLoadTest, WithoutAnAnimatorItLoadsAtOnceAndRemovesItself) {
    levelNumber->value = 2;
    gf::log::Capture log;
    AddLoadingScreen(false);
    // The file is parsed on a worker thread: frames until the screen is gone, however long
    // that takes on this machine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (loading && std::chrono::steady_clock::now() < deadline) Frame();
    EXPECT_EQ(world().activeSceneIndex(), 2);
    EXPECT_FALSE(loading);
    EXPECT_TRUE(log.Contains("no Animator", gf::LogLevel::Error));
}

}  // namespace
}  // namespace glassfire::test
