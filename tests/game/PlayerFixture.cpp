/*
 * Builds the world that each player test runs in and supplies the scenes it loads. SetUp registers
 * the component types, installs the headless layers and creates the named assets, and only then
 * can a scene that refers to them be loaded. A test calls StartStore first if it wants a save
 * record, then StartPlayer, and from there advances frames and finds objects by path. The
 * registry, asset database and preferences are reached through static accessors rather than
 * through the world, so SetUp replaces the preferences and TearDown empties the database.
 */
#include "tests/game/PlayerFixture.h"

#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Register.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Register.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/ui/Register.h"
#include "game/player/MouseLooking.h"
#include "game/player/PlayerController.h"
#include "game/player/Register.h"
#include "game/save/DataManager.h"
#include "game/save/Register.h"
#include "game/state/Register.h"

namespace glassfire::test {
namespace {

// Every field a level scene sets on the player, by the names the scene files use.
constexpr const char* kPlayerScene = R"({"objects": [
  {"name": "Templates", "active": false, "children": [
    {"name": "Burst"}, {"name": "Glass0"}, {"name": "Glass12"}]},
  {"name": "Player", "tag": "Player", "components": [{"type": "PlayerController",
      "onShoot": "Shot", "onBottleHit": "BottleHit", "bottleParticle": "Templates/Burst",
      "gunCamera": "Player/Eye/GunCamera", "gunCamera2": "Player/Eye/GunCamera2", "timeGap": 0.3,
      "_cam": "Player/Eye", "stateData": "State", "_ammoTxt": "Canvas/Ammo",
      "GunBody": ["Player/Guns/Body0", "Player/Guns/Body1", "Player/Guns/Body2"],
      "GunMagazine": ["Player/Guns/Mag0", "Player/Guns/Mag1", "Player/Guns/Mag2"],
      "GunSlider": ["Player/Guns/Slider0", "Player/Guns/Slider1", "Player/Guns/Slider2"],
      "data": "Levels", "lvlNo": "LevelNumber",
      "BrokenGlass": ["Templates/Glass0", null, null, null, null, null, null, null, null, null, null, null,
                      "Templates/Glass12"],
      "CanvasRect": "Canvas", "uiElement": "Canvas/Marker", "scopeBtn": "Canvas/Scope", "fireBtn": "Canvas/Fire"}],
   "children": [
    {"name": "Eye", "tag": "MainCamera", "components": [
        {"type": "Camera", "fieldOfView": 60}, {"type": "CameraShake"},
        {"type": "MouseLooking", "stateData": "State", "senSlider": "Canvas/Sensitivity"}],
     "children": [
        {"name": "GunCamera", "components": [{"type": "Camera", "fieldOfView": 40, "depth": 1, "clearFlags": 2}]},
        {"name": "GunCamera2", "active": false}]},
    {"name": "Guns", "children": [
        {"name": "Body0"}, {"name": "Body1"}, {"name": "Body2"},
        {"name": "Mag0"}, {"name": "Mag1"}, {"name": "Mag2"},
        {"name": "Slider0"}, {"name": "Slider1"}, {"name": "Slider2"}]}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Ammo", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Marker", "components": [{"type": "RectTransform", "sizeDelta": [20, 20]}]},
    {"name": "Scope", "components": [{"type": "RectTransform"}, {"type": "Image", "color": [0.2, 0.35, 0.55, 0.8]},
        {"type": "Button", "onClick": [{"target": "Player", "component": "PlayerController", "op": "ScopeOnOff"}]}],
     "children": [{"name": "Icon", "components": [{"type": "RectTransform"}]}]},
    {"name": "Fire", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "FireButton", "myEvent": [{"target": "Player", "component": "PlayerController", "op": "Shot"}]}],
     "children": [{"name": "Label", "components": [{"type": "RectTransform"}, {"type": "Text", "text": "FIRE"}]}]},
    {"name": "Sensitivity", "components": [
        {"type": "RectTransform", "anchoredPosition": [0, 250], "sizeDelta": [200, 20]}, {"type": "Image"},
        {"type": "Slider", "minValue": 0.5, "maxValue": 10,
         "onValueChanged": [{"target": "Player/Eye", "component": "MouseLooking", "op": "OnSesitivityChange"}]}]}]},
  {"name": "Listeners", "children": [
    {"name": "Shots", "components": [{"type": "PlayerTestCounter"},
        {"type": "GameEventListener", "Event": "Shot",
         "Response": [{"target": "Listeners/Shots", "component": "PlayerTestCounter", "op": "Add"}]}]},
    {"name": "Hits", "components": [{"type": "PlayerTestCounter"},
        {"type": "GameEventListener", "Event": "BottleHit",
         "Response": [{"target": "Listeners/Hits", "component": "PlayerTestCounter", "op": "Add"}]}]}]}
]})";

}  // namespace

void PlayerTest::SetUp() {
    gf::log::SetEcho(false);
    gf::RegisterPhysicsTypes();
    gf::RegisterRenderTypes();
    gf::RegisterUiTypes();
    gf::RegisterAnimTypes();
    gf::RegisterAudioTypes();
    RegisterStateTypes();
    RegisterLevelDataTypes();
    RegisterSaveTypes();
    RegisterPlayerTypes();
    // The Listeners objects in the player scene name PlayerTestCounter as a component type, so it
    // has to be in the registry before that scene is loaded. PlayerTestHider does not occur in
    // kPlayerScene; it is there for scenes that a test adds itself.
    gf::Registry::Instance().Add<Counter>("PlayerTestCounter");
    gf::Registry::Instance().Add<Hider>("PlayerTestHider");

    // A new in-memory store for each test keeps values saved by one test from reaching the next.
    gf::Preferences::SetInstance(std::make_unique<gf::MemoryPreferences>());
    world_ = std::make_unique<gf::World>();
    gf::EngineOptions headless;
    headless.headless = true;
    gf::InstallInput(*world_, headless);
    gf::InstallPhysics(*world_, headless);
    gf::InstallAudio(*world_, headless);
    gf::InstallRender(*world_, headless);
    gf::InstallUi(*world_, headless);
    gf::screen::SetSize(kScreenWidth, kScreenHeight);  // after the render layer, which sets its own

    auto& db = gf::AssetDatabase::Instance();
    // The names must match the strings in kPlayerScene ("State", "LevelNumber", "Levels", "Shot",
    // "BottleHit"), since the scene refers to its assets by name. The fixture keeps plain pointers
    // to them, for use until TearDown clears the database.
    state = db.Create<GameState>("State");
    levelNumber = db.Create<Floatvariable>("LevelNumber");
    levelNumber->value = 1;
    levels = db.Create<Vessamar::Core::LevelData>("Levels");
    Vessamar::Core::level first;
    // Only the cartridge count is set; the start pose and the time limit keep the defaults of the
    // struct.
    first.ammoCount = 5;
    levels->myTransData = {first};
    shotChannel = db.Create<GameEvent>("Shot");
    hitChannel = db.Create<GameEvent>("BottleHit");
}

void PlayerTest::TearDown() {
    world_.reset();
    // After the world: its components hold asset pointers until they are gone.
    gf::AssetDatabase::Instance().Clear();
}

// The manager is in place as soon as the scene is loaded, without a frame, so the edit changes
// BigData before StartPlayer creates the components that may read it. With a null edit the record
// stays as the manager made it. The edit touches the record in memory; nothing here saves it.
void PlayerTest::StartStore(void (*edit)(AllLevelInfo&)) {
    AddScene(R"({"objects": [{"name": "Store", "components": [{"type": "DataManager", "totalLevels": 3}]}]})");
    // A failed assertion returns from this helper, so the line below never uses a null instance.
    ASSERT_TRUE(DataManager::instance);
    if (edit) edit(DataManager::instance->BigData);
}

// One frame of 0.02 s has already passed when this returns, so a test that measures time from the
// start has to allow for it.
void PlayerTest::StartPlayer() {
    AddScene(kPlayerScene);
    Frame();
}

void PlayerTest::AddScene(const std::string& sceneJson) {
    const gf::SceneLoadResult result = world_->AddSceneJson(gf::Json::parse(sceneJson), "test scene");
    // Loading may fail without a message, and front() on an empty list is undefined, hence the
    // check. Only the first error is shown.
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

// The object belongs to the world, and the box keeps its default size, so a test that needs
// another extent must change the collider itself.
gf::GameObject& PlayerTest::Target(const std::string& name, const std::string& tag, glm::vec3 position) {
    gf::GameObject& o = world_->CreateObject(name);
    o.tag = tag;
    o.transform().SetPosition(position);
    o.AddComponent<gf::BoxCollider>();
    return o;
}

// Passing true matters because the templates sit under an inactive parent. The template counts
// too: "Burst" gives 1 before a hit and 2 after one copy is made.
int PlayerTest::CopiesOf(const std::string& name) const { return int(world_->FindAllByName(name, true).size()); }

gf::GameObject& PlayerTest::Find(const std::string& path) {
    gf::GameObject* o = world_->FindByPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
}

// Looked up again on each call, so these accessors work only once StartPlayer has loaded the
// scene.
PlayerController& PlayerTest::player() { return *Find("Player").GetComponent<PlayerController>(); }
MouseLooking& PlayerTest::looking() { return *Find("Player/Eye").GetComponent<MouseLooking>(); }

}  // namespace glassfire::test
