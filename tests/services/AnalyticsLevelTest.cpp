// The real game in-process: the splash starts the analytics sender, level 1 is played
// and won by the bot, and the event log in the data folder holds the level's events.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Json.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/platform/DriverSession.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"
#include "engine/ui/Register.h"
#include "game/app/GameModule.h"
#include "game/level/autoplay/AutoplaySystem.h"
#include "game/state/Floatvariable.h"
#include "tests/services/BackendsFixture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

// Params are compared as a whole, so an additional parameter makes a line fail to match. They are
// read only once kind and name agree, as && stops at the first mismatch.
bool HasLine(const std::vector<gf::Json>& lines, const std::string& kind, const std::string& name, const gf::Json& params) {
    return std::any_of(lines.begin(), lines.end(), [&](const gf::Json& l) {
        return l.value("kind", "") == kind && l.value("name", "") == name && l["params"] == params;
    });
}

TEST(AnalyticsLevelTest, OneLevelPlayedAndWonLeavesItsEventsInTheLog) {
    gf::test::TempDir dir;
    {
        // The session lives in this inner block, so it has ended before the log file is read.
        gf::DriverSessionSetup setup;
        setup.modules = {gf::InputModule(), gf::PhysicsModule(), gf::AnimModule(), gf::AudioModule(),
                         gf::RenderModule(), gf::UiModule(),      GameModule()};
        setup.buildList = GameBuildList();
        setup.options.fixedDt = 1.0 / 60.0;
        setup.options.dataDir = dir.path();
        setup.options.gameFlags = {{"--ads", "off"}};
        gf::DriverSession session(setup);
        ASSERT_TRUE(session.Execute({{"op", "load"}, {"scene", 0}}).value("ok", false));
        // 1.5 seconds are 90 frames of 1/60 second, enough for the sender's check one second after
        // its first frame.
        session.Execute({{"op", "advance"}, {"seconds", 1.5}});
        // The level number is set before the level scene loads, so that level 1 is the one played.
        gf::AssetDatabase::Instance().Get<Floatvariable>("LevelNumber")->SetValue(1);
        ASSERT_TRUE(session.Execute({{"op", "load"}, {"scene", 2}}).value("ok", false));
        auto& bot = session.world().AddSystem<autoplay::AutoplaySystem>(AutoplayPlan{1, 1});
        // Gives the bot at most 3600 frames, a minute of game time, and looks every 30 frames
        // whether it is done. A stuck level then fails the test instead of hanging it.
        for (int i = 0; i < 60 * 60 && !bot.finished(); i += 30) session.Execute({{"op", "step"}, {"frames", 30}});
        ASSERT_TRUE(bot.finished());
        ASSERT_TRUE(bot.results().at(0).won);
    }
    const std::vector<gf::Json> lines = ReadJsonLines(dir.File("analytics.jsonl"));
    EXPECT_TRUE(HasLine(lines, "event", "level_start", {{"level", "Level_1"}}));
    EXPECT_TRUE(HasLine(lines, "event", "level_end", {{"level", "Level_1"}}));
    EXPECT_TRUE(HasLine(lines, "property", "star_count", {{"value", "3"}}));
    for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i]["seq"], i + 1) << lines[i].dump();
    // The asset database is shared by the whole process, so the game's assets are cleared for the
    // tests that follow.
    gf::AssetDatabase::Instance().Clear();
}

}  // namespace
}  // namespace glassfire::test
