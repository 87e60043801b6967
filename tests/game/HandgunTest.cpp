// The practice handgun with its real animation controller: the shot gate, the magazine
// through hand and automatic reloads, hits and misses, and what each tick tells the Animator.
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/player/HandgunScript.h"
#include "tests/game/PlayerFixture.h"

namespace glassfire::test {
namespace {

// The range's wiring on a small scale: a three-cartridge gun looking down +z from the eye.
constexpr const char* kGunScene = R"({"objects": [
  {"name": "Templates", "active": false, "children": [{"name": "Burst"}, {"name": "Case"}]},
  {"name": "Eye", "position": [0, 1, 0], "components": [{"type": "Camera", "fieldOfView": 40}]},
  {"name": "Gun", "components": [
     {"type": "Animator", "controller": "handgun"},
     {"type": "HandgunScript", "gunCamera": "Eye", "onBottleHit": "BottleHit", "autoReload": false,
      "autoReloadDelay": 0.5, "ammo": 3, "bulletInMagRenderer": "Gun/Model/Magazine/Cartridge",
      "muzzleParticles": "Gun/Model/Muzzle", "sparkParticles": "Gun/Model/Sparks", "muzzleflashLight": "Gun/Model/Muzzle",
      "mainAudioSource": "Gun", "shootAudioSource": "Gun/Shot", "currentAmmoText": "Canvas/Ammo", "shootBtn": "Canvas/Fire",
      "bottleParticle": "Templates/Burst", "Templates": {"casingPrefab": "Templates/Case"},
      "Spawnpoints": {"casingSpawnPoint": "Gun/Model/Port"}, "_cam": "Eye"},
     {"type": "AudioSource", "playOnAwake": false}],
   "children": [
     {"name": "Model", "children": [
        {"name": "Slide"}, {"name": "Port"},
        {"name": "Magazine", "children": [{"name": "Cartridge", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]},
        {"name": "Muzzle", "components": [{"type": "ParticleSystem", "lifetime": 5, "maxParticles": 100},
                                          {"type": "Light", "lightType": 1}]},
        {"name": "Sparks", "components": [{"type": "ParticleSystem", "lifetime": 5, "maxParticles": 100}]}]},
     {"name": "Shot", "components": [{"type": "AudioSource", "playOnAwake": false}]}]},
  {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
    {"name": "Ammo", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Fire", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]},
  {"name": "Hits", "components": [{"type": "PlayerTestCounter"},
     {"type": "GameEventListener", "Event": "BottleHit",
      "Response": [{"target": "Hits", "component": "PlayerTestCounter", "op": "Add"}]}]}
]})";

// Two ticks land exactly on 0.5 s, which the "exactly at the end of the gap" case relies on: a
// press there is still refused, while one after three ticks, 0.75 s, goes through.
constexpr float kTick = 0.25f;  // seconds; a power of two, so clock sums are exact

// The helpers look their object up by path at each call and keep no pointer, so they stay right
// after a test tears the scene down and builds it again. They need StartGun() first, since gun()
// and anim() dereference what they find.
class HandgunTest : public PlayerTest {
public:  // for the tables' steps
    using PlayerTest::Frame;
    using PlayerTest::Frames;
    // autoReload is set between loading the scene, which has it off, and the first tick here, so
    // that tick already runs with the value the test wants.
    void StartGun(bool autoReload = false) {
        AddScene(kGunScene);
        gun().autoReload = autoReload;
        Frame(kTick);
    }
    HandgunScript& gun() { return *Find("Gun").GetComponent<HandgunScript>(); }
    gf::Animator& anim() { return *Find("Gun").GetComponent<gf::Animator>(); }
    std::string label() { return Find("Canvas/Ammo").GetComponent<gf::Text>()->text; }
    int muzzle() { return Find("Gun/Model/Muzzle").GetComponent<gf::ParticleSystem>()->particleCount(); }
    // The inactive template is itself named Case and is counted too, hence the minus one: with no
    // casing ejected, 1 - 1 = 0.
    int casings() { return CopiesOf("Case") - 1; }
    int hitsRaised() { return Find("Hits").GetComponent<Counter>()->count; }
    std::string layer0() {
        const gf::AnimatorStateInfo s = anim().GetCurrentState(0);
        return s ? s.state->name : "";
    }
    // A press of the on-screen fire button.
    void Fire() { Find("Canvas/Fire").GetComponent<gf::Button>()->Click(); }
    // The key is down for one tick, and the release is injected after it. Values read right after
    // Press() therefore already include the tick that saw the key.
    void Press(const char* key) {
        gf::input::InjectKey(key, true);
        Frame(kTick);
        gf::input::InjectKey(key, false);
    }
    // Shots a frame apart, each past the gap.
    void FireEach(int shots) {
        for (int i = 0; i < shots; ++i) {
            Fire();
            // 3 x 0.25 = 0.75 s follows each shot, the last one included, so a delay started by
            // the last shot has already run that long when FireEach() returns.
            Frames(3, kTick);
        }
    }
    // Adding 0.5 before the cast rounds to the nearest whole tick, where the cast alone would drop
    // the fraction: 1.75 s gives 7 ticks, and 0.6 s gives 2.4 and so 2.
    void Seconds(float s) { Frames(int(s / kTick + 0.5f), kTick); }
};

TEST_F(HandgunTest, EachRefusedPressLeavesMagazineAnimationAndEffectsAlone) {
    struct Case {
        const char* name;
        // The lambdas capture nothing, so they fit a plain function pointer and get the test as a
        // parameter. They sit in a class derived from HandgunTest, and C++ bars such code from
        // reaching protected members through a HandgunTest&; hence the public section of the
        // fixture.
        void (*arrange)(HandgunTest&);
    };
    const Case cases[] = {
        {"too soon after a shot", [](HandgunTest& t) { t.Fire(); }},
        {"exactly at the end of the gap", [](HandgunTest& t) { t.Fire(); t.Frames(2, kTick); }},
        {"empty magazine", [](HandgunTest& t) { t.FireEach(3); }},
        // Nothing in the magazine though no flag says so: a gun set up with no capacity.
        {"a magazine of no cartridges", [](HandgunTest& t) { t.gun().ammo = 0; t.gun().Reload(); }},
        {"reloading", [](HandgunTest& t) { t.FireEach(1); t.Press("r"); t.Frame(kTick); }},
        {"inspecting", [](HandgunTest& t) { t.Press("t"); t.Frames(2, kTick); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest has run SetUp() once before the body and runs TearDown() once after it, so this
        // order keeps the pairs matched while each case starts with a fresh gun.
        TearDown();
        SetUp();
        StartGun();
        c.arrange(*this);
        // The baseline is taken after the arrangement because some arrangements fire themselves:
        // the empty magazine starts from 0 cartridges, the shot just fired from 2.
        const int ammo = gun().currentAmmoCount(), flashes = muzzle(), cases = casings();
        const std::string state = layer0();
        // No tick separates this press from the checks. An accepted press changes the count, the
        // flashes, the casings and the layer 0 state at once, so unchanged values here mean it was
        // refused.
        Fire();
        EXPECT_EQ(gun().currentAmmoCount(), ammo);
        EXPECT_EQ(muzzle(), flashes);
        EXPECT_EQ(casings(), cases);
        EXPECT_EQ(layer0(), state);
        EXPECT_GE(gun().currentAmmoCount(), 0);
    }
}

TEST_F(HandgunTest, AnAcceptedShotPlaysFiresAndShowsTheMagazine) {
    StartGun();
    EXPECT_EQ(label(), "3 / 3");
    // The shot takes effect inside the click, so the count, state, flashes and casing are checked
    // before any tick; the label is read only after the next one.
    Fire();
    EXPECT_EQ(gun().currentAmmoCount(), 2);
    EXPECT_EQ(layer0(), "Fire");
    EXPECT_EQ(muzzle(), 2) << "one flash for the shot, one more from the hip";
    EXPECT_EQ(casings(), 1);
    EXPECT_TRUE(Find("Gun/Model/Muzzle").GetComponent<gf::Light>()->enabled()) << "the muzzle light is on for the shot";
    Frame(kTick);
    EXPECT_FALSE(Find("Gun/Model/Muzzle").GetComponent<gf::Light>()->enabled());
    EXPECT_EQ(label(), "2 / 3");
    // The space bar goes through the same gate.
    Frames(2, kTick);
    Press("space");
    EXPECT_EQ(gun().currentAmmoCount(), 1);
}

TEST_F(HandgunTest, HandReloadRefillsAtOnceAndBlocksShotsWhileItPlays) {
    StartGun();
    FireEach(3);
    EXPECT_EQ(label(), "0 / 3");
    EXPECT_TRUE(gun().outOfAmmoNow());
    EXPECT_FLOAT_EQ(anim().GetLayerWeight(1), 1.0f);
    EXPECT_TRUE(anim().GetBool("Out Of Ammo Slider"));
    Seconds(3.0f);
    EXPECT_EQ(gun().currentAmmoCount(), 0) << "without autoReload an empty magazine stays empty";

    Press("r");
    // The count is full in the tick of the key press, long before the animation ends, so the
    // refused shot below is held back by the reload and not by an empty magazine.
    EXPECT_EQ(gun().currentAmmoCount(), 3);
    EXPECT_EQ(layer0(), "Reload Out Of Ammo");
    EXPECT_FALSE(Find("Gun/Model/Magazine/Cartridge").GetComponent<gf::MeshRenderer>()->enabled());
    Frame(kTick);
    EXPECT_TRUE(gun().reloading());
    Fire();
    EXPECT_EQ(gun().currentAmmoCount(), 3) << "no shot while the reload plays";
    Seconds(0.5f);
    EXPECT_TRUE(Find("Gun/Model/Magazine/Cartridge").GetComponent<gf::MeshRenderer>()->enabled()) << "shown 0.6 s after";
    // 0.75 s have passed since the key's tick, enough for the 0.6 s of the cartridge; 1.5 s more
    // make 2.25 s, past the slider's 1.58 s and the end of the reload.
    Seconds(1.5f);
    EXPECT_FALSE(gun().reloading());
    EXPECT_FALSE(anim().GetBool("Out Of Ammo Slider")) << "the slider went forward after 1.58 s";
    Fire();
    EXPECT_EQ(gun().currentAmmoCount(), 2);

    // With cartridges left: the other reload, and the slider-back sequence starts too.
    Frames(2, kTick);
    Press("r");
    EXPECT_EQ(layer0(), "Reload Ammo Left");
    EXPECT_EQ(gun().currentAmmoCount(), 3);
}

TEST_F(HandgunTest, AutomaticReloadRefillsAnEmptyMagazineOnlyOnce) {
    StartGun(true);
    // Only two shots use the helper: its 0.75 s after a third would outlast the 0.5 s delay, and
    // the reload would have run before the pending check. The single Fire() and one tick leave
    // 0.25 s elapsed, and the 0.5 s below makes 0.75.
    FireEach(2);
    Fire();
    Frame(kTick);
    EXPECT_TRUE(gun().autoReloadPending());
    EXPECT_EQ(label(), "0 / 3");
    Seconds(0.5f);
    EXPECT_EQ(gun().currentAmmoCount(), 3);
    EXPECT_EQ(layer0(), "Reload Out Of Ammo");
    EXPECT_FALSE(gun().autoReloadPending());
}

TEST_F(HandgunTest, HandReloadCancelsThePendingAutomaticOneSoNoCartridgeIsFree) {
    StartGun(true);
    // With the scene's 0.5 s the automatic reload would already have run during the 0.75 s that
    // FireEach() leaves after its last shot; 2.5 s keeps it pending for the key to cancel.
    gun().autoReloadDelay = 2.5f;
    FireEach(3);
    ASSERT_TRUE(gun().autoReloadPending());
    Press("r");
    EXPECT_FALSE(gun().autoReloadPending());
    Seconds(1.75f);  // the reload has played
    FireEach(2);
    EXPECT_EQ(gun().currentAmmoCount(), 1);
    Seconds(3.0f);  // past the automatic reload's delay
    EXPECT_EQ(gun().currentAmmoCount(), 1);
}

TEST_F(HandgunTest, TheRayBreaksABottleOnlyAndTheHitChannelHearsOnlyHits) {
    StartGun();
    std::vector<glm::vec3> notices;
    // OnShootBottle is reached through the class, not through this gun. The callback writes to the
    // local vector by reference, so it has to be removed before that vector goes out of scope.
    const int id = HandgunScript::OnShootBottle.Subscribe([&](glm::vec3 pos) { notices.push_back(pos); });

    gf::GameObject& wall = Target("Wall", "Untagged", {0.0f, 1.0f, 4.0f});
    Frame(kTick);
    Fire();
    Frame(kTick);
    EXPECT_TRUE(world().FindByPath("Wall")) << "a wall is not broken";
    EXPECT_EQ(hitsRaised(), 0) << "a miss raises nothing";
    EXPECT_EQ(CopiesOf("Burst"), 1);
    // The wall at z = 4 stands between the eye and the bottle at z = 6 and would take the next
    // ray.
    world().Destroy(&wall);

    Target("Bottle", "bottle", {0.0f, 1.0f, 6.0f});
    Frames(2, kTick);
    Fire();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NEAR(notices[0].z, 5.5f, 0.01f) << "the near face of the bottle's box";
    Frame(kTick);
    EXPECT_FALSE(world().FindByPath("Bottle"));
    EXPECT_EQ(hitsRaised(), 1);
    EXPECT_EQ(CopiesOf("Burst"), 2);

    // A reload later: out of range.
    Press("r");
    // The reload has to be over, or the shot would be refused and the bottle would survive for the
    // wrong reason.
    Seconds(1.5f);
    Target("FarBottle", "bottle", {0.0f, 1.0f, 201.0f});
    Frame(kTick);
    Fire();
    Frame(kTick);
    EXPECT_TRUE(world().FindByPath("FarBottle"));
    EXPECT_EQ(hitsRaised(), 1);
    HandgunScript::OnShootBottle.Unsubscribe(id);
}

TEST_F(HandgunTest, EachTickTellsTheAnimatorWhatTheGunDoes) {
    StartGun();
    gf::Camera& camera = *Find("Eye").GetComponent<gf::Camera>();
    // The steps run on one gun and build on each other, so their order matters. Scope() in the
    // second step stays in force through the reload, which is why the aim returns by itself in the
    // fourth, and the second Scope() call then ends it.
    struct Step {
        const char* what;
        void (*act)(HandgunTest&);
        bool aim, holster;
        const char* state;
    };
    const Step steps[] = {
        {"at rest", [](HandgunTest&) {}, false, false, "Idle"},
        {"scope on", [](HandgunTest& t) { t.gun().Scope(); }, true, false, "Aim Idle"},
        {"reloading suspends the aim", [](HandgunTest& t) { t.Press("r"); }, false, false, "Reload Ammo Left"},
        {"the aim comes back after", [](HandgunTest& t) { t.Seconds(1.5f); }, true, false, "Aim Idle"},
        {"scope off", [](HandgunTest& t) { t.gun().Scope(); }, false, false, "Idle"},
        {"holstered", [](HandgunTest& t) { t.Press("e"); }, false, true, "Holster"},
        {"taken out", [](HandgunTest& t) { t.Press("e"); t.Seconds(0.75f); }, false, false, "Idle"},
        {"inspecting", [](HandgunTest& t) { t.Press("t"); }, false, false, "Inspect"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act(*this);
        Frames(2, kTick);
        EXPECT_EQ(anim().GetBool("Aim"), s.aim);
        EXPECT_EQ(gun().aiming(), s.aim);
        EXPECT_EQ(anim().GetBool("Holster"), s.holster);
        EXPECT_EQ(layer0(), s.state);
        // A tick of 0.25 s takes the field of view all the way.
        EXPECT_NEAR(camera.fieldOfView, s.aim ? gun().aimFov : gun().defaultFov, 0.5f);
    }
    EXPECT_TRUE(gun().inspecting());
    EXPECT_FLOAT_EQ(anim().GetLayerWeight(1), 0.0f) << "the slider layer rests while cartridges are left";
}

}  // namespace
}  // namespace glassfire::test
