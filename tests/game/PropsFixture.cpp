/*
 * Gives each test a new world with physics and the shared State asset, already in OBJECTIVE before
 * a scene is loaded, so props find it that way from their first frame. Tests then add a scene,
 * advance it by frames and look objects up by path.
 */
#include "tests/game/PropsFixture.h"

#include "engine/anim/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "game/props/Register.h"
#include "game/state/Register.h"

namespace glassfire::test {

void PropsTest::SetUp() {
    gf::log::SetEcho(false);
    gf::RegisterPhysicsTypes();
    gf::RegisterRenderTypes();
    gf::RegisterAnimTypes();
    RegisterStateTypes();
    RegisterPropsTypes();
    world_ = std::make_unique<gf::World>();
    world_->time().fixedDeltaTime = kStep;
    gf::InstallPhysics(*world_);
    state = gf::AssetDatabase::Instance().Create<GameState>("State");
    state->gameState(GAMESTATE::OBJECTIVE);
}

void PropsTest::TearDown() {
    world_.reset();
    gf::AssetDatabase::Instance().Clear();
}

void PropsTest::AddScene(const std::string& sceneJson) {
    const gf::SceneLoadResult result = world_->AddSceneJson(gf::Json::parse(sceneJson), "test scene");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

void PropsTest::TickAt(double clock) {
    // The frame advances the clock by one step before its tick, so it starts one step early: for a
    // clock of 1.0 it is set to 0.98.
    world_->time().gameClock = clock - double(kStep);
    world_->Frame(kStep);
}

gf::GameObject& PropsTest::Find(const std::string& path) {
    gf::GameObject* object = world_->FindByPath(path);
    if (!object) throw std::runtime_error("no object " + path);
    return *object;
}

}  // namespace glassfire::test
