/*
 * Drives a shot from the fire button through the weapon's effects to the bullet's flight and hit,
 * each stage in a small scene built from JSON. The button tests inject touches and count shots.
 * The weapon tests add an animated model beside the player scene and check flash, casing and
 * animator states. The bullet tests step frames and record the order in which two event channels
 * are raised. Types, controllers and channels that a scene names are set up before that scene is
 * added, and the default frame is 0.02 s.
 */
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/player/BulletAction.h"
#include "game/player/MouseLooking.h"
#include "game/player/PlayerAnim.h"
#include "game/player/PlayerController.h"
#include "game/save/DataManager.h"
#include "tests/game/PlayerFixture.h"

namespace glassfire::test {
namespace {

// Writes which channel reached it, in order.
class ChannelOrder : public gf::Component {
public:
    // One letter per call, so "FS" shows both the order and that each channel was raised exactly
    // once.
    std::string seen;
    void Final() { seen += 'F'; }
    void Shot() { seen += 'S'; }
    static void Reflect(gf::TypeBuilder<ChannelOrder>& t) {
        t.Op("Final", &ChannelOrder::Final).Op("Shot", &ChannelOrder::Shot);
    }
};

TEST_F(PlayerTest, FireButtonFiresOnThePressNotTheRelease) {
    StartPlayer();
    state->gameState(GAMESTATE::PLAYING);
    const glm::vec2 button = Find("Canvas/Fire").GetComponent<gf::RectTransform>()->ScreenCenter();

    gf::input::InjectTouch(0, gf::TouchPhase::Began, button);
    // An injected touch is followed by a frame before its effect is checked.
    Frame();
    EXPECT_EQ(shots(), 1);
    Frames(50);  // held for a second: still the one shot
    gf::input::InjectTouch(0, gf::TouchPhase::Ended, button);
    Frames(2);
    EXPECT_EQ(shots(), 1);
    EXPECT_EQ(player().ammoCount, 4);
    EXPECT_FLOAT_EQ(looking().aimedYaw(), 0.0f);  // the fire finger does not aim

    // The same finger pressing again after its release fires a second shot, so the first press
    // does not use up the button.
    gf::input::InjectTouch(0, gf::TouchPhase::Began, button);
    Frame();
    EXPECT_EQ(shots(), 2);
}

// The weapon model with its effects, next to the player scene's scope button.
class WeaponTest : public PlayerTest {
protected:
    // The order matters: the controller is added before the Animator that names it, and the player
    // scene comes first because scopeButton points to its "Canvas/Scope". A test that wants a save
    // store starts it before calling this.
    void StartWeapon() {
        std::vector<std::string> errors;
        std::optional<gf::AnimatorController> controller = gf::AnimatorController::FromJson(
            gf::Json::parse(R"({"parameters": [{"name": "Aim", "type": "bool"}],
                "layers": [{"name": "Base", "default": "Idle",
                            "states": [{"name": "Idle"}, {"name": "Shot"}, {"name": "Reload"}]}]})"),
            "PlayerTestWeapon", errors);
        // Inside a helper this returns only from the helper; the calling test goes on, with the
        // failure recorded.
        ASSERT_TRUE(controller);
        gf::anim::AddController(*controller);
        StartPlayer();
        AddScene(R"({"objects": [
          {"name": "Effects", "active": false, "children": [{"name": "Flash"}, {"name": "Casing"}]},
          {"name": "Weapon", "position": [0.3, -0.2, 0.5], "components": [
              {"type": "Animator", "controller": "PlayerTestWeapon"},
              {"type": "PlayerAnim", "muzzleParticles": "Effects/Flash", "muzzleSpot": "Weapon/Muzzle",
               "muzzleSpot2": "Weapon/Muzzle2", "casingPrefab": "Effects/Casing",
               "casingSpawnPoint": "Weapon/Ejector", "scopeButton": "Canvas/Scope"}],
           "children": [{"name": "Muzzle", "position": [0, 0, 1]},
                        {"name": "Muzzle2", "position": [0, 0.1, 1.6], "rotation": [0, 0, 90]},
                        {"name": "Ejector", "position": [0.1, 0.05, 0.2], "rotation": [0, 90, 0]}]}]})");
        Frame();
    }
    gf::Animator& animator() { return *Find("Weapon").GetComponent<gf::Animator>(); }
    PlayerAnim& weapon() { return *Find("Weapon").GetComponent<PlayerAnim>(); }
};

class MuzzleTest : public WeaponTest, public ::testing::WithParamInterface<int> {};

TEST_P(MuzzleTest, FlashAtTheMuzzleOfTheEquippedGunAndACasing) {
    const int gun = GetParam();  // -1: no save store
    if (gun >= 0) {
        StartStore(nullptr);
        // Selected before the weapon exists, so the choice holds whether the weapon reads it at
        // start or at the shot.
        DataManager::instance->BigData.selectedGun = gun;
    }
    StartWeapon();
    weapon().OnShot();

    // Of the guns tried, only 3 uses the second muzzle; 0, 2 and a missing store use the first.
    const char* spot = gun == 3 ? "Weapon/Muzzle2" : "Weapon/Muzzle";
    gf::GameObject* flash = world().FindByName("Flash");
    ASSERT_NE(flash, nullptr);
    EXPECT_NEAR(glm::distance(flash->transform().position(), Find(spot).transform().position()), 0.0f, 1e-5f);
    // A rotation times the inverse of an equal one is the identity, with angle 0. "Muzzle2" is
    // turned by 90 degrees, so for gun 3 a flash that kept an unturned rotation would be off by
    // about 1.57.
    EXPECT_NEAR(glm::angle(flash->transform().rotation() * glm::inverse(Find(spot).transform().rotation())), 0.0f, 1e-4f);
    gf::GameObject* casing = world().FindByName("Casing");
    ASSERT_NE(casing, nullptr);
    EXPECT_NEAR(glm::distance(casing->transform().position(), Find("Weapon/Ejector").transform().position()), 0.0f, 1e-5f);
    EXPECT_TRUE(animator().GetCurrentState(0).IsName("Shot"));
}

INSTANTIATE_TEST_SUITE_P(Guns, MuzzleTest, ::testing::Values(-1, 0, 2, 3));

TEST_F(WeaponTest, ScopeButtonFlipsTheAimPoseAndReloadFadesIn) {
    StartWeapon();
    gf::Button& scope = *Find("Canvas/Scope").GetComponent<gf::Button>();
    EXPECT_FALSE(animator().GetBool("Aim"));
    // Two clicks are needed to tell a toggle from a button that only switches the aim on.
    scope.Click();
    EXPECT_TRUE(animator().GetBool("Aim"));
    scope.Click();
    EXPECT_FALSE(animator().GetBool("Aim"));

    weapon().DelayOnReload();
    EXPECT_TRUE(animator().IsInTransition(0));
    EXPECT_TRUE(animator().GetNextState(0).IsName("Reload"));
    EXPECT_FLOAT_EQ(animator().GetTransition(0).duration, 1.0f);  // one length of the one-second "Idle"
}

// A bullet at the origin facing +z with a small trigger, and the two channels it raises.
class BulletTest : public PlayerTest {
protected:
    // The base set-up runs first; then come the component type and the "FinalShot" channel, which
    // the scene text refers to by name.
    void SetUp() override {
        PlayerTest::SetUp();
        gf::Registry::Instance().Add<ChannelOrder>("PlayerTestChannelOrder");
        gf::AssetDatabase::Instance().Create<GameEvent>("FinalShot");
        AddScene(R"({"objects": [
          {"name": "Order", "components": [{"type": "PlayerTestChannelOrder"},
              {"type": "GameEventListener", "Event": "FinalShot",
               "Response": [{"target": "Order", "component": "PlayerTestChannelOrder", "op": "Final"}]},
              {"type": "GameEventListener", "Event": "Shot",
               "Response": [{"target": "Order", "component": "PlayerTestChannelOrder", "op": "Shot"}]}]},
          {"name": "Bullet", "components": [{"type": "SphereCollider", "isTrigger": true, "radius": 0.1},
              {"type": "BulletAction", "FinalShotEvent": "FinalShot", "OnShoot": "Shot"}]}]})");
    }
    // Returns nullptr once the bullet has been removed, which is how the tests see it go.
    gf::GameObject* bullet() { return world().FindByPath("Bullet"); }
    const std::string& seen() { return Find("Order").GetComponent<ChannelOrder>()->seen; }
};

// Each frame moves the bullet 0.5 units, so 30 frames give 15 and 60 more give 45. Scaling the
// step by frame time would fail the second check, as both stretches last one second.
TEST_F(BulletTest, StepsAFixedDistancePerFrameWhateverItsLength) {
    Frames(30, 1.0f / 30.0f);  // one second at 30 frames per second: 15 units
    EXPECT_NEAR(bullet()->transform().position().z, 15.0f, 1e-3f);
    Frames(60, 1.0f / 60.0f);  // one second at 60: 30 more
    EXPECT_NEAR(bullet()->transform().position().z, 45.0f, 1e-3f);
}

TEST_F(BulletTest, BottleContactRaisesBothRestoresTimeAndRemovesTheBullet) {
    Target("Bottle", "bottle", {0, 0, 3});
    // Slow-motion values, so that the contact has something to restore.
    world().time().timeScale = 0.5f;
    world().time().fixedDeltaTime = 0.01f;
    // Limits the wait to 20 frames, so a missed contact fails the test instead of hanging it. At
    // 0.5 units per frame the bottle at z = 3 is reached in about six.
    int frames = 0;
    while (seen().empty() && frames++ < 20) Frame();
    EXPECT_EQ(seen(), "FS");
    EXPECT_FLOAT_EQ(world().time().timeScale, 1.0f);
    EXPECT_FLOAT_EQ(world().time().fixedDeltaTime, 0.02f);

    // Three frames of 0.02 s make 0.06 s, and six make 0.12 s. This relies on the restored time
    // scale: at 0.5 the game clock would have reached only 0.06 s after all six.
    Frames(3);  // 0.06 s: still flying
    ASSERT_NE(bullet(), nullptr);
    Frames(3);  // past 0.1 s of game clock
    EXPECT_EQ(bullet(), nullptr);
    // Still one raise of each, although the bullet flew on for several frames after the contact.
    EXPECT_EQ(seen(), "FS");
}

TEST_F(BulletTest, OtherCollidersNeitherStopItNorRaiseAnything) {
    Target("Crate", "", {0, 0, 3});
    Frames(20);
    ASSERT_NE(bullet(), nullptr);
    // 20 frames of 0.5 units put the bullet at 10, well past the crate at 3.
    EXPECT_NEAR(bullet()->transform().position().z, 10.0f, 1e-3f);
    EXPECT_EQ(seen(), "");
}

TEST_F(BulletTest, HomesOnItsBottleThenFliesStraightOnceItIsGone) {
    gf::GameObject& target = world().CreateObject("Target");
    // Equal x and z put the target at 45 degrees, hence the expected heading of (1, 0, 1)
    // normalized.
    target.transform().SetPosition({6, 0, 6});
    bullet()->GetComponent<BulletAction>()->LastBottle = &target;
    Frame();
    const glm::vec3 heading = bullet()->transform().forward();
    EXPECT_NEAR(glm::distance(heading, glm::normalize(glm::vec3(1, 0, 1))), 0.0f, 1e-4f);

    world().Destroy(&target);
    // A frame passes after the destroy, so the starting point below is taken with the target
    // already gone.
    Frame();
    const glm::vec3 before = bullet()->transform().position();
    Frames(4);
    // Four frames of 0.5 units are the 2.0 along the old heading; turning back to +z would miss
    // this point.
    EXPECT_NEAR(glm::distance(bullet()->transform().position(), before + heading * 2.0f), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace glassfire::test
