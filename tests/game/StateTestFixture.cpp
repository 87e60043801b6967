/*
 * Gives a state test its surroundings: types are registered and a fresh in-memory preferences
 * store is installed before the world is built, and teardown destroys the world before the asset
 * database is cleared. RestartWorld swaps the world alone.
 */
#include "tests/game/StateTestFixture.h"

#include "engine/core/Log.h"
#include "game/save/Register.h"
#include "game/state/LevelData.h"
#include "game/state/Register.h"

namespace glassfire::test {

void StateTest::SetUp() {
    gf::log::SetEcho(false);
    RegisterStateTypes();
    RegisterLevelDataTypes();
    RegisterSaveTypes();
    auto store = std::make_unique<gf::MemoryPreferences>();
    // Taken before the move below, which leaves store empty.
    prefs_ = store.get();
    gf::Preferences::SetInstance(std::move(store));
    world_ = std::make_unique<gf::World>();
}

void StateTest::TearDown() {
    world_.reset();
    // After the world: its components may hold asset pointers until they are gone.
    gf::AssetDatabase::Instance().Clear();
}

void StateTest::AddScene(const std::string& sceneJson) {
    const gf::SceneLoadResult result = world_->AddSceneJson(gf::Json::parse(sceneJson), "test scene");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

void StateTest::RestartWorld() {
    // Destroys the old world first; the assignment alone would build the new one while the old
    // still lived.
    world_.reset();
    world_ = std::make_unique<gf::World>();
}

}  // namespace glassfire::test
