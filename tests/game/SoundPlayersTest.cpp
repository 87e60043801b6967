// The sound-effects and music players: one live instance each, a new effect cutting the
// last, the delayed panel sound, the music's delayed start and its cross-fade.
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SfxManager.h"
#include "tests/audio/SoundFiles.h"
#include "tests/game/LevelflowFixture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

class SoundPlayersTest : public LevelflowTest {
protected:
    void SetUp() override {
        previousAssets_ = gf::paths::AssetDir();
        std::filesystem::create_directories(dir_.File("sounds"));
        gf::paths::SetAssetDir(dir_.path());
        // Clips are cached for the run by name: every test gets names of its own.
        const std::string tag = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (const char* clip : {"click", "won", "panel", "open", "menu", "game"})
            gf::test::WriteToneWav(dir_.File("sounds/" + tag + "_" + clip + ".wav"), clip[0] == 'm' || clip[0] == 'g' ? 3.0f : 1.0f);
        LevelflowTest::SetUp();
        AddScene(R"({"objects": [
            {"name": "Sfx", "components": [{"type": "AudioSource", "playOnAwake": false, "output": "Sfx"},
                {"type": "SfxManager", "ButtonClick": ")" + tag + R"(_click", "GameWon": ")" + tag + R"(_won", "PanelOpen": ")" + tag + R"(_panel",
                 "GameOpen": ")" + tag + R"(_open"}]},
            {"name": "Music", "components": [{"type": "AudioSource", "playOnAwake": false, "output": "Music", "clip": ")" + tag + R"(_game"},
                {"type": "MusicPlayer", "MainBgm": ")" + tag + R"(_menu", "GameBGM": ")" + tag + R"(_game"}]}]})");
        sfx = SfxManager::_instance.get();
        music = MusicPlayer::_instance.get();
        ASSERT_TRUE(sfx && music);
        sfxPlayer = sfx->GetComponent<gf::AudioSource>();
        musicPlayer = music->GetComponent<gf::AudioSource>();
    }
    void TearDown() override {
        LevelflowTest::TearDown();
        gf::paths::SetAssetDir(previousAssets_);
    }
    // The clip now on the player and playing, or nullptr.
    static const gf::AudioClip* Heard(const gf::AudioSource* player) { return player->isPlaying() ? player->clip : nullptr; }

    SfxManager* sfx = nullptr;
    MusicPlayer* music = nullptr;
    gf::AudioSource* sfxPlayer = nullptr;
    gf::AudioSource* musicPlayer = nullptr;

private:
    gf::test::TempDir dir_;
    std::string previousAssets_;
};

TEST_F(SoundPlayersTest, ALaterCopyRemovesItselfAndTheLiveOnesSurviveALoad) {
    AddScene(R"({"objects": [{"name": "Sfx2", "components": [{"type": "AudioSource"}, {"type": "SfxManager"}]},
                             {"name": "Music2", "components": [{"type": "AudioSource"}, {"type": "MusicPlayer"}]}]})");
    Frame();
    EXPECT_EQ(SfxManager::_instance.get(), sfx);
    EXPECT_EQ(MusicPlayer::_instance.get(), music);
    EXPECT_EQ(world().FindByPath("Sfx2"), nullptr);
    EXPECT_EQ(world().FindByPath("Music2"), nullptr);

    world().Destroy(&sfx->gameObject());
    Frame();
    EXPECT_FALSE(SfxManager::_instance) << "a destroyed player leaves no instance behind";
}

TEST_F(SoundPlayersTest, APanelPlaysTheSoundItNamesEachTimeItIsShown) {
    AddScene(R"({"objects": [
        {"name": "Objective", "active": false, "components": [{"type": "SfxOnShow", "sound": "_ObjectiveSfx"}]},
        {"name": "Misnamed", "active": false, "components": [{"type": "SfxOnShow", "sound": "_Fanfare"}]}]})");
    Frame();
    EXPECT_EQ(Heard(sfxPlayer), nullptr) << "hidden panels are silent";
    gf::GameObject& objective = *world().FindByPath("Objective");
    objective.SetActive(true);
    EXPECT_EQ(Heard(sfxPlayer), sfx->GameOpen);
    objective.SetActive(false);
    sfx->_buttonClick();
    objective.SetActive(true);
    EXPECT_EQ(Heard(sfxPlayer), sfx->GameOpen) << "shown again, heard again";

    gf::log::Capture log;
    world().FindByPath("Misnamed")->SetActive(true);
    EXPECT_TRUE(log.Contains("no sound of SfxManager", gf::LogLevel::Error));
    EXPECT_EQ(Heard(sfxPlayer), sfx->GameOpen) << "nothing else played";
}

TEST_F(SoundPlayersTest, ANewEffectCutsThePlayingOne) {
    Frame();
    sfx->_buttonClick();
    sfx->_GameWonSFX();  // same frame: only this one is heard
    EXPECT_EQ(Heard(sfxPlayer), sfx->GameWon);
    Run(0.3);
    sfx->_buttonClick();
    EXPECT_EQ(Heard(sfxPlayer), sfx->ButtonClick);

    // The panel sound comes 0.2 s later and cuts the click asked for after it.
    sfx->_PanelSFX();
    sfx->_buttonClick();
    Run(0.1);
    EXPECT_EQ(Heard(sfxPlayer), sfx->ButtonClick);
    Run(0.15);
    EXPECT_EQ(Heard(sfxPlayer), sfx->PanelOpen);
}

TEST_F(SoundPlayersTest, AMissingClipIsLoggedAndTheSoundSkipped) {
    Frame();
    sfx->_buttonClick();
    gf::log::Capture log;
    sfx->_GameFailSFX();  // GameFail has no clip in this scene
    EXPECT_TRUE(log.Contains("GameFail has no clip", gf::LogLevel::Warning));
    EXPECT_EQ(Heard(sfxPlayer), sfx->ButtonClick);
}

TEST_F(SoundPlayersTest, MusicStartsTwoSecondsInAndCrossFadesToTheRestartedMenuTune) {
    Frame();
    EXPECT_TRUE(musicPlayer->isPlaying()) << "a delayed play counts as playing";
    Run(2.5);
    EXPECT_EQ(Heard(musicPlayer), music->GameBGM);

    // 3 s tunes: the game tune started at 2 s would end at 5 s. The menu tune starts
    // after the 2 s fade-out and still plays at 6.5 s.
    music->PlayUIBgm(true);
    std::vector<float> volumes;
    for (int i = 0; i < 38; ++i) {
        Frame();
        volumes.push_back(musicPlayer->volume());
    }
    EXPECT_EQ(musicPlayer->clip, music->GameBGM) << "switched before the fade-out ended";
    for (std::size_t i = 1; i < volumes.size(); ++i) ASSERT_LT(volumes[i], volumes[i - 1]) << "frame " << i;
    Run(0.3);
    EXPECT_EQ(musicPlayer->clip, music->MainBgm);
    EXPECT_LT(musicPlayer->volume(), 0.2f);
    Run(2.0);
    EXPECT_FLOAT_EQ(musicPlayer->volume(), 1.0f);
    EXPECT_EQ(Heard(musicPlayer), music->MainBgm) << "the menu tune restarted from its beginning";
}

TEST_F(SoundPlayersTest, AVeryLongFrameEndsTheFadeOutInOneStep) {
    Frame();
    Run(2.5);
    Frame(2.5f);  // the fade starts in a long frame: its first step takes the level below 0
    music->PlayUIBgm(true);
    EXPECT_EQ(musicPlayer->volume(), 0.0f);
    Frame();
    EXPECT_EQ(Heard(musicPlayer), music->MainBgm) << "the new tune starts at once";
}

}  // namespace
}  // namespace glassfire::test
