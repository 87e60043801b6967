/*
 * Builds the world in which the menu tests run and takes it down again. SetUp registers component
 * types, fills the global slots for preferences, assets and services, and loads the save store
 * last. MenuScene then composes a scene as JSON in which objects and assets refer to each other by
 * name or path, and StartMenu loads it and runs the first frame. Tests act through the remaining
 * helpers, and TearDown empties the global slots because they outlive the fixture.
 */
#include "tests/menu/MenuFixture.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/anim/Register.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Register.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/ui/Register.h"
#include "game/audio/Register.h"
#include "game/menu/Register.h"
#include "game/save/Register.h"
#include "game/state/Register.h"

namespace glassfire::test {
namespace {

// Describes one scene object. Components default to an empty array and the object to active,
// whereas Screen below defaults to inactive.
gf::Json Node(const std::string& name, gf::Json components = gf::Json::array(), bool active = true) {
    return {{"name", name}, {"active", active}, {"components", std::move(components)}};
}

// A bare object without components. Starting inactive matters: a test that sees it active knows
// the menu opened it.
gf::Json Screen(const std::string& name, bool active = false) { return Node(name, gf::Json::array(), active); }

gf::Json Label(const std::string& name) { return Node(name, {{{"type", "RectTransform"}}, {{"type", "Text"}}}); }

// Sets only the range, not a value, so whatever a test reads from the slider was put there by the
// menu or the test. Values outside min to max come back clamped.
gf::Json SliderNode(const std::string& name, float min, float max) {
    return Node(name, {{{"type", "RectTransform"}, {"sizeDelta", {200, 20}}},
                       {{"type", "Slider"}, {"minValue", min}, {"maxValue", max}}});
}

}  // namespace

// The order matters: types first, because scene text names components by type, then preferences,
// world, assets and services, and the save store at the end. Some tests call this again after
// TearDown, so it must not rely on newly constructed members.
void MenuTest::SetUp() {
    gf::log::SetEcho(false);
    gf::RegisterUiTypes();
    gf::RegisterAnimTypes();
    gf::RegisterAudioTypes();
    gf::RegisterRenderTypes();
    RegisterStateTypes();
    RegisterSaveTypes();
    RegisterSoundTypes();
    RegisterMenuTypes();
    gf::RegisterInputTypes();
    gf::Registry::Instance().Add<Tally>("Tally");

    auto prefsStore = std::make_unique<gf::MemoryPreferences>();
    // The raw pointer is taken before ownership moves to gf::Preferences. It stays valid until
    // another store is installed there, which the next SetUp does.
    prefs_ = prefsStore.get();
    gf::Preferences::SetInstance(std::move(prefsStore));
    world_ = std::make_unique<gf::World>();
    gf::EngineOptions headless;
    headless.headless = true;
    gf::InstallInput(*world_, headless);
    // A static outlives the world, so without this reset a test would inherit the flag from the
    // one before it.
    UiManager::_isfirstopen = false;

    // Scenes refer to these assets by name, as MenuScene does with LevelNumber or SignIn, so they
    // have to exist before a scene is loaded.
    auto& db = gf::AssetDatabase::Instance();
    levelNumber = db.Create<Floatvariable>("LevelNumber");
    rewardGun = db.Create<Floatvariable>("RewardGunNo");
    rewardCoins = db.Create<Floatvariable>("RewardCoins");
    signInRequest = db.Create<GameEvent>("SignIn");
    noticeText = db.Create<StringVariable>("NoticeText");
    db.Create<GameEvent>("ShowNotice");
    // Called for its effect alone, before a scene names the mixer through kMainName.
    gf::AudioMixer::Main();

    // Fresh stand-ins: a test may run SetUp again for its next case.
    ads = AdsDouble();
    analytics = AnalyticsRecorder();
    games = GamesRecorder();
    device = FixedDevice();
    purchases = PurchaseRecorder();
    // The services get the addresses of fixture members. Assigning new values above keeps those
    // addresses, but TearDown has to withdraw them before the fixture is destroyed.
    AdsService::Provide(&ads);
    AnalyticsService::Provide(&analytics);
    GamesService::Provide(&games);
    DeviceService::Provide(&device);
    PurchaseService::Provide(&purchases);

    // Loaded last so that the save store finds the preferences and services in place. No frame is
    // run: the instance has to be set by loading alone.
    AddScene(R"({"objects": [{"name": "Data", "components": [{"type": "DataManager", "totalLevels": 24}]}]})");
    store = DataManager::instance.get();
    // A fatal failure here makes the framework skip the test body. When a test calls SetUp by
    // hand, it only leaves this function and the test continues.
    ASSERT_NE(store, nullptr);
}

void MenuTest::TearDown() {
    // The world goes first, while services and assets still exist, so components that use them
    // during their destruction can still reach them.
    world_.reset();
    AdsService::Withdraw(&ads);
    AnalyticsService::Withdraw(&analytics);
    GamesService::Withdraw(&games);
    DeviceService::Withdraw(&device);
    PurchaseService::Withdraw(&purchases);
    // The asset pointers of the fixture, such as levelNumber, must not be used after this until
    // SetUp assigns them again.
    gf::AssetDatabase::Instance().Clear();
}

void MenuTest::AddScene(const std::string& sceneJson) { AddSceneOrFail(*world_, sceneJson); }

// Objects are listed first and wired to the UiManager by name afterwards, so renaming one means
// changing its entry in the menu block too. The starting states are part of the tests: the splash,
// background and bottles are active, most other screens are not, and the store is active with its
// CanvasGroup flags off.
std::string MenuTest::MenuScene(int levels, const std::string& gunsJson, const std::string& extraObjects) {
    gf::Json objects = gf::Json::array({
        Screen("Main"), Screen("Settings"), Screen("Controls"), Screen("Coins"), Screen("Permission"),
        Screen("Splash", true), Screen("LevelSel"), Screen("Background", true), Screen("Guns2D"), Screen("Guns3D"),
        Screen("Map"), Screen("Bottles", true),
        Node("Store", {{{"type", "CanvasGroup"}, {"interactable", false}, {"blocksRaycasts", false}},
                       {{"type", "Animation"}, {"playAutomatically", false}}}, true),
        Node("PointLight", {{{"type", "Light"}, {"intensity", 2.0}}}),
        Node("Vignette", {{{"type", "RectTransform"}}, {{"type", "Image"}}}),
        SliderNode("MusicSlider", -80, 0), SliderNode("SfxSlider", -80, 0), SliderNode("SenSlider", 0.5f, 5),
        Screen("Control0"), Screen("Control1"), Screen("Chosen0"), Screen("Chosen1"), Screen("MusicOn", true),
        Screen("SfxOn", true),
        Label("CoinsLabel"), Label("Price"), Label("GunName"), Label("Hint"), Label("LoginText"),
        Node("LoginIcon", {{{"type", "RectTransform"}}, {{"type", "Image"}}}),
        Node("Eye", {{{"type", "Camera"}}, {{"type", "Animation"}, {"playAutomatically", false}}}),
    });
    // back() is the camera object only as long as Eye stays last in the list above; an object
    // added after it would receive the tag and position instead.
    objects.back()["tag"] = "MainCamera";
    objects.back()["position"] = {0, 11, -7.8};

    gf::Json buttons = gf::Json::array();
    gf::Json buttonRefs = gf::Json::array();
    for (int i = 0; i < levels; ++i) {
        // Names count from 1 while i counts from 0: for i = 2 the button is L3, its path Levels/L3
        // and its x position 12. The path prefix is needed because each button has children with
        // the same names.
        const std::string path = fmt::format("Levels/L{}", i + 1);
        gf::Json button = Node(fmt::format("L{}", i + 1),
                               {{{"type", "RectTransform"}}, {{"type", "Image"}}, {{"type", "Button"}},
                                {{"type", "LevelButton"}, {"txt", path + "/Num"}, {"lockIcon", path + "/Lock"}}},
                               false);
        button["position"] = {6.0 * i, 0, 0};
        button["children"] = {Label("Num"), Node("Stars", {{{"type", "RectTransform"}}, {{"type", "Image"}}}), Screen("Lock")};
        buttons.push_back(button);
        buttonRefs.push_back(path);
    }
    gf::Json levelsRoot = Screen("Levels", true);
    levelsRoot["children"] = buttons;
    objects.push_back(levelsRoot);

    gf::Json paths = gf::Json::array();
    gf::Json pathRefs = gf::Json::array();
    // The number of segments is fixed and does not follow the level count. Their names start at
    // P0, unlike the buttons, which start at L1.
    for (int p = 0; p < 16; ++p) {
        gf::Json path = Node(fmt::format("P{}", p), {{{"type", "LineRenderer"}}});
        path["children"] = {Screen("Next")};
        paths.push_back(path);
        pathRefs.push_back(fmt::format("Paths/P{}", p));
    }
    gf::Json pathsRoot = Screen("Paths", true);
    pathsRoot["children"] = paths;
    objects.push_back(pathsRoot);

    // The keys are the controller's field names; the values are object names or paths, asset
    // names, sprites or plain data.
    gf::Json menu = {{"type", "UiManager"},
                     {"MainScreen", "Main"}, {"StoreScreen", "Store"}, {"SettingsScreen", "Settings"},
                     {"ControlsScreen", "Controls"}, {"CoinsHolder", "Coins"}, {"PermissionScreen", "Permission"},
                     {"SplashScreen", "Splash"}, {"LevelselectionScreen", "LevelSel"}, {"Background", "Background"},
                     {"GunSelScreen", "Guns2D"}, {"GunSel3dScreen", "Guns3D"}, {"LevelsScreen", "Map"},
                     {"Bottle3DonScreen", "Bottles"}, {"_pointLight", "PointLight"}, {"_vignete", "Vignette"},
                     {"StarSprites", {"stars0.png", "stars1.png", "stars2.png", "stars3.png"}},
                     {"_controlsImg", {"Control0", "Control1"}}, {"_controlsMark", {"Chosen0", "Chosen1"}},
                     {"musicOnIcon", "MusicOn"}, {"sfxOnIcon", "SfxOn"}, {"lvl", "LevelNumber"},
                     {"masterMixer", gf::AudioMixer::kMainName},
                     {"MusicSlider", "MusicSlider"}, {"SFXSlider", "SfxSlider"}, {"senSlider", "SenSlider"},
                     {"lvlImages", buttonRefs}, {"priceTxt", "Price"}, {"coinsTxt", "CoinsLabel"},
                     {"GunNameTxt", "GunName"}, {"unlockguntxt", "Hint"}, {"RewardGunNo", "RewardGunNo"},
                     {"RewardCoins", "RewardCoins"}, {"gunsArr", gf::Json::parse(gunsJson)},
                     {"LeaderboardEvent", "SignIn"}, {"infomsg", "NoticeText"}, {"NoticeEvent", "ShowNotice"}, {"googleplaygamesActive", "games.png"},
                     {"loginicon", "LoginIcon"}, {"logintext", "LoginText"}, {"MapPaths", pathRefs},
                     {"gunAchievement", "achievement_guns_man"}, {"CurrentLvlAnim", "star_pop"}};
    objects.push_back(Node("Menu", {menu}));
    std::string text = gf::Json{{"objects", objects}}.dump();
    // The text ends in "]}", so two characters from the end is just inside the array:
    // {"objects":[A]} with ",B" becomes {"objects":[A,B]}. This relies on objects being the only
    // key and on a dump without spaces.
    if (!extraObjects.empty()) text.insert(text.size() - 2, extraObjects);
    return text;
}

// Adds to whatever the world already holds, so a second call without ReopenMenu would leave two
// menus side by side. The returned reference is good until that menu object is destroyed.
UiManager& MenuTest::StartMenu(int levels, const std::string& gunsJson) {
    AddScene(MenuScene(levels, gunsJson));
    Frame();
    UiManager* menu = world_->FindObjectOfType<UiManager>();
    EXPECT_NE(menu, nullptr);
    return *menu;
}

void MenuTest::ReopenMenu() {
    // Works on a copy of the list, so destroying objects cannot disturb the loop.
    const std::vector<gf::GameObject*> roots = world_->roots();
    for (gf::GameObject* root : roots)
        if (root->name != "Data") world_->Destroy(root);
    // The frame between lets the old objects go before new ones with the same names arrive;
    // otherwise a lookup could find an old one. Listeners made by CountRaises go too, since only
    // Data is kept.
    Frame();
    StartMenu();
}

Tally& MenuTest::CountRaises(const std::string& channel) {
    const std::string name = channel + "Listener";
    // Doubled braces are literal ones in the format text. For SignIn the object is called
    // SignInListener and its response targets the Tally on that same object. The channel has to be
    // an event that SetUp created.
    AddScene(fmt::format(R"({{"objects": [{{"name": "{0}", "components": [{{"type": "Tally"}},
        {{"type": "GameEventListener", "Event": "{1}", "Response": [{{"target": "{0}", "component": "Tally", "op": "Add"}}]}}]}}]}})",
                         name, channel));
    return *Object(name)->GetComponent<Tally>();
}

void MenuTest::PressBack() {
    // Release gets a frame of its own so that the next call counts as a new press. One call
    // therefore advances the world by two frames.
    gf::input::InjectKey("escape", true);
    Frame();
    gf::input::InjectKey("escape", false);
    Frame();
}

void MenuTest::Run(double seconds, float dt) {
    // Adding a half rounds to the nearest frame. 2.4 / 0.05f can fall just short of 48, and plain
    // truncation would then lose a frame.
    const unsigned long long frames = (unsigned long long)(seconds / dt + 0.5);
    for (unsigned long long i = 0; i < frames; ++i) world_->Frame(dt);
}

gf::GameObject* MenuTest::Object(const std::string& path) {
    // Children are reached with slashes, as in Levels/L3/Lock. Inactive objects have to be found
    // as well, because Shown relies on this lookup to report a hidden screen.
    gf::GameObject* object = world_->FindByPath(path);
    EXPECT_NE(object, nullptr) << path;
    return object;
}

void MenuTest::OpenLevels(int n) {
    // With n = 3, indexes 0, 1 and 2 are open; with 0 all are locked. Only the live record
    // changes, nothing is saved here.
    for (std::size_t i = 0; i < record().LevelsData.size(); ++i) record().LevelsData[i].isLevelLocked = int(i) >= n;
}

std::string MenuTest::FunnelLine(const std::string& word) {
    // For agreeBtn in scene 1 this gives "event Funnel_agreeBtn Scene1=agreeBtn". A current world
    // is needed for the scene index.
    return fmt::format("event Funnel_{} Scene{}=", word, gf::World::Current()->activeSceneIndex()) + word;
}

bool MenuTest::Sent(const std::string& line) const {
    // Matches the whole line exactly, among the calls noted since the last SetUp.
    return std::find(analytics.calls.begin(), analytics.calls.end(), line) != analytics.calls.end();
}

}  // namespace glassfire::test
