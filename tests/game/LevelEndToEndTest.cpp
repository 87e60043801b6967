// The real level scene, driven as a player would: the autoplay bot over every section of the
// map (one test per section, so they run side by side) and a few levels with the buttons on
// the left, a level-1 win checked label by label, and a loss by running out of time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <set>
#include <thread>

#include <unistd.h>
#include <vector>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/core/Random.h"
#include "engine/platform/DriverSession.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"
#include "engine/ui/Register.h"
#include "engine/ui/Text.h"
#include "game/app/GameModule.h"
#include "game/level/autoplay/AutoplaySystem.h"
#include "game/save/DataManager.h"
#include "game/save/SavedRecordText.h"
#include "game/services/Achievements.h"
#include "game/services/ServiceDoubles.h"
#include "game/state/Floatvariable.h"

namespace glassfire {
namespace {

constexpr double kDt = 1.0 / 60.0;

class LevelEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs from other checkouts on this machine out of the folder.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("gf_level_e2e_" + std::to_string(getpid()) + "_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        StartSession();
    }
    // A fresh game on an empty data folder.
    void StartSession() {
        session_.reset();
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        gf::DriverSessionSetup setup;
        setup.modules = {gf::InputModule(), gf::PhysicsModule(), gf::AnimModule(), gf::AudioModule(),
                         gf::RenderModule(), gf::UiModule(),      GameModule()};
        setup.buildList = GameBuildList();
        setup.options.fixedDt = kDt;
        setup.options.dataDir = dataDir_.string();
        session_ = std::make_unique<gf::DriverSession>(setup);
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    gf::Json Run(const gf::Json& command) {
        gf::Json answer = session_->Execute(command);
        EXPECT_TRUE(answer.value("ok", false)) << command.dump() << " → " << answer.dump();
        return answer;
    }
    void OpenLevel(int n) {
        gf::AssetDatabase::Instance().Get<Floatvariable>("LevelNumber")->SetValue(n);
        Run({{"op", "load"}, {"scene", 2}});
        Run({{"op", "step"}, {"frames", 2}});
    }
    std::string Text(const std::string& path) {
        return Run({{"op", "get"}, {"path", path}, {"component", "Text"}, {"field", "text"}}).value("value", "");
    }
    bool Active(const std::string& path) {
        return Run({{"op", "get"}, {"path", path}, {"field", "active"}}).value("value", false);
    }
    bool Visible(const std::string& path) {
        return Run({{"op", "get"}, {"path", path}, {"field", "activeInHierarchy"}}).value("value", false);
    }
    int State() { return Run({{"op", "get"}, {"asset", "CurrentState"}, {"field", "_GameState"}}).value("value", -1); }
    // The saved record as the preferences store holds it.
    gf::Json SavedRecord() {
        gf::Json prefs = Run({{"op", "prefs"}})["prefs"];
        return prefs.contains("data") ? gf::Json::parse(prefs["data"].get<std::string>(), nullptr, false) : gf::Json();
    }
    autoplay::AutoplaySystem& Bot(int first, int last) {
        return session_->world().AddSystem<autoplay::AutoplaySystem>(AutoplayPlan{first, last});
    }
    // The bot plays levels first to last; each must be won with 3 stars and no miss, and the
    // saved record must keep the stars.
    void ExpectBotWinsEveryLevel(int first, int last, int maxFrames) {
        autoplay::AutoplaySystem& bot = Bot(first, last);
        StepUntil(bot, maxFrames);
        ASSERT_TRUE(bot.finished());
        ASSERT_EQ(bot.results().size(), std::size_t(last - first + 1));
        for (const autoplay::LevelResult& r : bot.results()) {
            EXPECT_TRUE(r.won) << "level " << r.level;
            EXPECT_EQ(r.stars, 3) << "level " << r.level;
            EXPECT_EQ(r.misses, 0) << "level " << r.level;
        }
        const gf::Json record = SavedRecord();
        ASSERT_TRUE(record.is_object());
        for (int n = first; n <= last; ++n) EXPECT_EQ(record["LevelsData"][n - 1]["StarCount"], 3) << "level " << n;
    }
    void StepUntil(const autoplay::AutoplaySystem& bot, int maxFrames) {
        for (int i = 0; i < maxFrames && !bot.finished(); i += 30) Run({{"op", "step"}, {"frames", 30}});
    }
    // Every object's name, active flag and world pose, and the game state, as one number.
    std::uint64_t StateHash() {
        std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
        const auto mix = [&hash](const void* data, std::size_t size) {
            for (std::size_t i = 0; i < size; ++i) hash = (hash ^ static_cast<const unsigned char*>(data)[i]) * 1099511628211ull;
        };
        session_->world().ForEachObject([&](gf::GameObject& o) {
            const glm::vec3 position = o.transform().position();
            const glm::quat rotation = o.transform().rotation();
            const bool active = o.activeSelf();
            mix(o.name.data(), o.name.size());
            mix(&active, sizeof active);
            mix(&position, sizeof position);
            mix(&rotation, sizeof rotation);
        });
        const int state = State();
        mix(&state, sizeof state);
        return hash;
    }
    // The bot plays `level` in a fresh game seeded with `seed`: the state hash every 60 frames.
    std::vector<std::uint64_t> SeededBotRun(int level, std::uint64_t seed, int frames) {
        StartSession();
        gf::random::Seed(seed);
        OpenLevel(level);
        Bot(level, level);
        std::vector<std::uint64_t> hashes;
        for (int f = 0; f < frames; f += 60) {
            Run({{"op", "step"}, {"frames", 60}});
            hashes.push_back(StateHash());
        }
        return hashes;
    }

    std::filesystem::path dataDir_;
    std::unique_ptr<gf::DriverSession> session_;
};

constexpr const char* kWin = "Canvas/gameOverMenu/statsMenu";

// One map section of 12 levels per test, played as the bot's run over all levels reaches
// it: every earlier level already won with 3 stars. Each section's last level reports its
// achievement through the games service, and once the stars reach 200 every win reports
// the star achievement too.
class SectionByBot : public LevelEndToEnd, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        LevelEndToEnd::SetUp();
        GamesService::Provide(&games_);
    }
    void TearDown() override {
        GamesService::Withdraw(&games_);
        LevelEndToEnd::TearDown();
    }
    // Levels before `first` won with 3 stars, as the run before this section left them.
    void WinLevelsBefore(int first) {
        ASSERT_TRUE(DataManager::instance);
        std::vector<Level>& levels = DataManager::instance->BigData.LevelsData;
        ASSERT_GE(int(levels.size()), first);
        for (int i = 0; i < first; ++i) {
            levels[std::size_t(i)].isLevelLocked = false;
            if (i < first - 1) levels[std::size_t(i)].StarCount = 3;
        }
    }
    bool Reported(const char* achievement) const {
        return std::find(games_.achievements.begin(), games_.achievements.end(), achievement) != games_.achievements.end();
    }

    GamesRecorder games_;
};

constexpr int kStarAchievementStars = 200;
// The sanitizer build runs about ten times slower: there the bot plays each section's last
// two levels (its setting and its achievement), the normal build plays all twelve.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kLevelsPlayedPerSection = 2;
#else
constexpr int kLevelsPlayedPerSection = 12;
#endif

TEST_P(SectionByBot, BotWinsEveryLevelWithThreeStarsAndEarnsTheAchievements) {
    const int section = GetParam();
    const int last = 12 * section + 12, first = last - kLevelsPlayedPerSection + 1;
    gf::random::Seed(3);
    OpenLevel(first);
    WinLevelsBefore(first);
    ExpectBotWinsEveryLevel(first, last, 60 * 60 * 25);
    EXPECT_GT(SavedRecord()["coins"].get<int>(), 0);

    EXPECT_TRUE(Reported(achievements::kSectionAchievements[section])) << "section " << section + 1;
    // The star total counts every level but the last.
    EXPECT_EQ(Reported(achievements::achievement_guns_man), 3 * std::min(last, 95) >= kStarAchievementStars);
}

INSTANTIATE_TEST_SUITE_P(Sections, SectionByBot, ::testing::Range(0, 8),
                         [](const ::testing::TestParamInfo<int>& info) { return "Section" + std::to_string(info.param + 1); });

TEST_F(LevelEndToEnd, ASeededBotRunRepeatsFrameForFrame) {
    for (int level : {1, 21}) {  // standing bottles; thrown bottles
        SCOPED_TRACE(level);
        const std::vector<std::uint64_t> first = SeededBotRun(level, 7, 60 * 12);
        EXPECT_GT(std::set<std::uint64_t>(first.begin(), first.end()).size(), 1u) << "the run changes the scene";
        EXPECT_EQ(SeededBotRun(level, 7, 60 * 12), first);
    }
}

TEST_F(LevelEndToEnd, BotWinsWithTheButtonsOnTheLeft) {
    AllLevelInfo leftHanded;
    leftHanded.LevelsData.assign(24, Level{});
    leftHanded.sensitivity = 2.0f;
    leftHanded.controlType = 1;
    leftHanded.saveVrNo = 2;
    leftHanded.UnlockedGuns = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Run({{"op", "setpref"}, {"key", "initialize"}, {"value", 1}});
    Run({{"op", "setpref"}, {"key", "data"}, {"value", WriteSavedRecord(leftHanded)}});
    OpenLevel(1);
    ExpectBotWinsEveryLevel(1, 3, 60 * 60 * 4);
    EXPECT_EQ(SavedRecord()["controlType"], 1);
}

TEST_F(LevelEndToEnd, ThrowerLevelCountsTheBottlesStillToBeThrown) {
    OpenLevel(21);
    EXPECT_EQ(Text("Canvas/ObjectivePanel/Card/Bottles/Value"), "6");
}

TEST_F(LevelEndToEnd, LevelOneWonThroughTheUiShowsItsResultAndSavesIt) {
    OpenLevel(1);
    EXPECT_EQ(State(), 1);  // OBJECTIVE
    EXPECT_EQ(Text("Canvas/ObjectivePanel/Card/LevelTitle"), "Level 1");
    EXPECT_EQ(Text("Canvas/ObjectivePanel/Card/Bottles/Value"), "4");
    EXPECT_EQ(Text("Canvas/ObjectivePanel/Card/Time/Value"), "33");
    EXPECT_EQ(Text("Canvas/ObjectivePanel/Card/Ammo/Value"), "8");
    EXPECT_EQ(Text("Canvas/Hud/Time/TimeLabel"), "0 : 33");
    EXPECT_EQ(Text("Canvas/Hud/Ammo/Count"), "8");

    autoplay::AutoplaySystem& bot = Bot(1, 1);
    StepUntil(bot, 60 * 60);
    ASSERT_EQ(bot.results().size(), 1u);
    const autoplay::LevelResult& r = bot.results()[0];
    ASSERT_TRUE(r.won);
    EXPECT_EQ(State(), 7);  // GAMEWIN
    EXPECT_EQ(Text("Canvas/Hud/Bottles/Count"), "0");
    EXPECT_EQ(Text("Canvas/Hud/Ammo/Count"), std::to_string(8 - r.shots));
    // 4 bottles, 3 stars: 40 + 100 coins; score 400 + 100 per cartridge and second left.
    EXPECT_EQ(Text("Canvas/Hud/Coins/Count"), "140");
    EXPECT_EQ(Text(std::string(kWin) + "/CoinsRow/CoinsCollGOTxt"), "140");
    EXPECT_EQ(Text(std::string(kWin) + "/ScoreRow/scoreTxt"), std::to_string(r.score));
    EXPECT_EQ(r.score, 400 + 100 * (8 - r.shots) + 100 * (33 - r.seconds_taken));
    EXPECT_EQ(Text(std::string(kWin) + "/TimeRow/timetakenTxt"), "0 : " + std::to_string(r.seconds_taken));
    EXPECT_TRUE(Active(std::string(kWin) + "/StatsBottomGrp/NextButton"));
    EXPECT_FALSE(Active(std::string(kWin) + "/StatsBottomGrp/RetryButton"));  // hidden with 3 stars

    const gf::Json record = SavedRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["LevelsData"][0]["StarCount"], 3);
    EXPECT_EQ(record["coins"], 140);
}

TEST_F(LevelEndToEnd, LevelOneLostWhenTimeRunsOutOffersARevivalThenEnds) {
    OpenLevel(1);
    const gf::Json press = Run({{"op", "pointer"}, {"path", "Canvas/ObjectivePanel/Card/PlayButton"}, {"action", "click"}});
    EXPECT_EQ(press.value("topmost", ""), "Canvas/ObjectivePanel/Card/PlayButton");
    Run({{"op", "step"}, {"frames", 1}});
    EXPECT_EQ(State(), 3);  // PLAYING
    EXPECT_FALSE(Active("Canvas/ObjectivePanel"));

    Run({{"op", "advance"}, {"seconds", 34.0}});
    EXPECT_EQ(State(), 5);  // PREGAMEOVER
    EXPECT_EQ(Text("Canvas/Hud/Time/TimeLabel"), "0:00");
    EXPECT_TRUE(Active("Canvas/GameFailed"));
    EXPECT_TRUE(Active("Canvas/GameFailed/Card/ButtonGrp1"));
    EXPECT_EQ(Text("Canvas/GameFailed/Card/BottlesLeft"), "Bottles Left: 4");
    const float ring = Run({{"op", "get"}, {"path", "Canvas/GameFailed/Card/ReviveRing"}, {"component", "Image"},
                            {"field", "fillAmount"}}).value("value", -1.0f);
    EXPECT_GT(ring, 0.0f);
    EXPECT_LT(ring, 1.0f);

    EXPECT_TRUE(Visible("Canvas/GameFailed/Card/ButtonGrp1/ReviveCaption"));

    Run({{"op", "advance"}, {"seconds", 8.0}});
    EXPECT_EQ(State(), 6);  // GAMEOVER
    EXPECT_FALSE(Active("Canvas/GameFailed/Card/ButtonGrp1"));
    EXPECT_TRUE(Active("Canvas/GameFailed/Card/ButtonGrp2"));
    // The offer is over: the card says so instead of asking.
    EXPECT_FALSE(Visible("Canvas/GameFailed/Card/ButtonGrp1/ReviveCaption"));
    EXPECT_TRUE(Visible("Canvas/GameFailed/Card/ButtonGrp2/LostCaption"));
    EXPECT_EQ(Text("Canvas/GameFailed/Card/ButtonGrp2/LostCaption"), "Lost");
    const gf::Json record = SavedRecord();
    ASSERT_TRUE(record.is_object());
    EXPECT_EQ(record["LevelsData"][0]["StarCount"], 0);
    EXPECT_EQ(record["coins"], 0);  // nothing was broken, nothing earned
}

TEST_F(LevelEndToEnd, ADoubleClickOnNextLandsOneLevelOn) {
    Run({{"op", "load"}, {"scene", 0}});  // the splash: its single instances live on
    Run({{"op", "step"}, {"frames", 2}});
    OpenLevel(1);
    Run({{"op", "set"}, {"path", "Canvas/gameOverMenu"}, {"field", "active"}, {"value", true}});
    const gf::Json next = {{"op", "pointer"}, {"path", std::string(kWin) + "/StatsBottomGrp/NextButton"}, {"action", "click"}};
    Run(next);
    Run({{"op", "step"}, {"frames", 1}});
    session_->Execute(next);  // the second click of the pair, on whatever covers it by now
    // The level scene parses in the background in real time: frames until the new one is up.
    const std::string title = "Canvas/ObjectivePanel/Card/LevelTitle";
    for (int i = 0; i < 200 && Text(title) != "Level 2"; ++i) {
        Run({{"op", "advance"}, {"seconds", 0.2}});
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Run({{"op", "advance"}, {"seconds", 2.0}});  // any late second load would be here by now
    EXPECT_EQ(gf::AssetDatabase::Instance().Get<Floatvariable>("LevelNumber")->value, 2);
    EXPECT_EQ(Run({{"op", "scene"}}).value("name", ""), "level");
    EXPECT_EQ(Text(title), "Level 2");
    EXPECT_EQ(State(), 1);  // OBJECTIVE of the new level
}

TEST_F(LevelEndToEnd, ARevivePaidShortOfCoinsShowsOneNotice) {
    Run({{"op", "load"}, {"scene", 0}});  // the splash's notice popup stays for the level
    Run({{"op", "step"}, {"frames", 2}});
    OpenLevel(1);
    Run({{"op", "call"}, {"path", "Canvas/ObjectivePanel"}, {"component", "MenuManager"}, {"method", "onObjSelected"}});
    Run({{"op", "call"}, {"path", "GameManager"}, {"component", "GamePlayUIManager"}, {"method", "GameLost"}});
    Run({{"op", "advance"}, {"seconds", 1.0}});
    Run({{"op", "call"}, {"path", "GameManager"}, {"component", "GamePlayUIManager"}, {"method", "RevivebyCoins"}});
    Run({{"op", "step"}, {"frames", 10}});
    std::vector<std::string> notices;
    session_->world().ForEachObject([&](gf::GameObject& o) {
        const gf::Text* text = o.GetComponent<gf::Text>();
        if (text && o.activeInHierarchy() && (text->text == "Insufficient Coins" || text->text == "Not enough coins"))
            notices.push_back(o.path() + ": " + text->text);
    });
    ASSERT_EQ(notices.size(), 1u) << ::testing::PrintToString(notices);
    EXPECT_NE(notices[0].find("Insufficient Coins"), std::string::npos);
}

}  // namespace
}  // namespace glassfire
