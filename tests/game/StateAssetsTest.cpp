// The shared state assets: their operations as scene bindings call them, and the asset
// files the game ships.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "engine/scene/Registry.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameEvent.h"
#include "game/state/GameState.h"
#include "game/state/StringVariable.h"
#include "tests/game/StateTestFixture.h"

namespace glassfire::test {
namespace {

using StateAssetsTest = StateTest;

TEST_F(StateAssetsTest, OperationsBoundInAResponseChangeTheSharedValues) {
    auto& db = gf::AssetDatabase::Instance();
    auto* level = db.Create<Floatvariable>("Level");
    auto* notice = db.Create<StringVariable>("Notice");
    auto* state = db.Create<GameState>("State");
    auto* go = db.Create<GameEvent>("Go");
    // The bindings run in the order listed. With the two Notice entries swapped, the text would
    // end as "Level " because SetValue would wipe out the appended word.
    AddScene(R"({"objects": [{"name": "Binder", "components": [{"type": "GameEventListener", "Event": "Go", "Response": [
        {"asset": "Level", "op": "applyChange", "arg": -1},
        {"asset": "Notice", "op": "SetValue", "arg": "Level "},
        {"asset": "Notice", "op": "applyChange", "arg": "won"},
        {"asset": "State", "op": "gameState", "arg": 7}]}]}]})");

    go->Raise();
    EXPECT_EQ(level->value, -1) << "no clamping below 0";
    EXPECT_EQ(notice->value, "Level won");
    EXPECT_EQ(state->gameState(), GAMESTATE::GAMEWIN);
    // A second raise tells adding from setting: the level goes from -1 to -2, while the notice is
    // replaced before "won" is appended and so does not grow.
    go->Raise();
    EXPECT_EQ(level->value, -2);
    EXPECT_EQ(notice->value, "Level won") << "SetValue replaces, applyChange appends";

    level->SetValue(12);
    EXPECT_EQ(level->value, 12);
}

TEST_F(StateAssetsTest, AStateNumberOutsideTheEnumerationIsRefused) {
    auto* state = gf::AssetDatabase::Instance().Create<GameState>("State");
    // Starts from a known state, so that a refused number shows as no change.
    state->gameState(GAMESTATE::PLAYING);
    gf::log::Capture log;
    // 8 is the first number past the end, since 7 is still accepted as GAMEWIN in the test above.
    // -1 covers the lower side.
    for (int bad : {-1, 8, 1000}) state->SetGameStateNumber(bad);
    EXPECT_EQ(state->gameState(), GAMESTATE::PLAYING);
    EXPECT_TRUE(log.Contains("is no GAMESTATE", gf::LogLevel::Error));
    // A valid number is still accepted after the refusals.
    state->SetGameStateNumber(5);
    EXPECT_EQ(state->gameState(), GAMESTATE::PREGAMEOVER);
}

TEST_F(StateAssetsTest, EveryShippedDataAssetLoadsWithItsType) {
    const std::filesystem::path dir = gf::paths::Asset("data");
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int loaded = 0;
    // Opened before the loop so that it records errors logged by any of the loads below.
    gf::log::Capture log;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        // Assets of other layers (materials) are checked where those layers are linked.
        const std::optional<gf::Json> file = gf::assets::ReadJson("data/" + entry.path().filename().string());
        // Stops at the first unreadable file, because the next line reads a key from the parsed
        // object.
        ASSERT_TRUE(file && file->is_object()) << entry.path();
        if (!gf::Registry::Instance().Find(file->value("type", std::string()))) continue;
        // An asset goes by its file name without the extension: CurrentState.json is looked up as
        // "CurrentState".
        const std::string name = entry.path().stem().string();
        EXPECT_NE(gf::AssetDatabase::Instance().Get(name), nullptr) << name;
        ++loaded;
    }
    // Without this the test would also pass on an empty folder, or if the type filter above
    // skipped every file.
    EXPECT_GT(loaded, 0);
    EXPECT_FALSE(log.Contains("", gf::LogLevel::Error)) << "an asset file has a fault";

    // These names are asked for together with their type, so a file that still loads but now
    // declares another type is caught too.
    EXPECT_NE(gf::AssetDatabase::Instance().Get<GameState>("CurrentState"), nullptr);
    EXPECT_NE(gf::AssetDatabase::Instance().Get<Floatvariable>("LevelNumber"), nullptr);
    EXPECT_NE(gf::AssetDatabase::Instance().Get<StringVariable>("NoticeText"), nullptr);
    // Channels are looked up by name, so renaming one of these files fails here.
    for (const char* channel : {"OnShoot", "OnBottleHit", "TimerGameOver", "NoCoins", "ReviveEvent", "DRewardEvent"})
        EXPECT_NE(gf::AssetDatabase::Instance().Get<GameEvent>(channel), nullptr) << channel;
}

}  // namespace
}  // namespace glassfire::test
