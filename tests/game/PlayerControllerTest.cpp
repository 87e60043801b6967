/*
 * Drives the player controller in a small scene and reads the results back from its counters, the
 * shots() and hits() counts, the labels and the objects left in the world. The shot tests fire by
 * calling Shot() or injecting the space key, then check the gate before a shot, the ray, and the
 * effects of a hit. ShotTest starts the player in its SetUp, so its tests can fire at once. The
 * placement, gun and button tests must prepare level records, level number or store first and call
 * StartPlayer afterwards, because the player reads them as it starts.
 */
#include <cmath>
#include <string>

#include <filesystem>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/input/Input.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraShake.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/Register.h"
#include "game/audio/SfxManager.h"
#include "game/player/PlayerController.h"
#include "game/player/ShotTargets.h"
#include "game/save/DataManager.h"
#include "tests/audio/SoundFiles.h"
#include "tests/game/PlayerFixture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

class ShotTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        StartPlayer();
        state->gameState(GAMESTATE::PLAYING);
    }
    std::string ammoLabel() { return Find("Canvas/Ammo").GetComponent<gf::Text>()->text; }
};

TEST_F(ShotTest, FirstShotAtOnceThenNoneWithinTheGap) {
    PlayerController& p = player();
    ASSERT_EQ(p.ammoCount, 5);
    p.Shot();
    EXPECT_EQ(p.ammoCount, 4);
    EXPECT_EQ(shots(), 1);

    p.Shot();  // same frame: within timeGap (0.3 s)
    Frames(10);  // 0.2 s
    // This press is refused 0.2 s after the shot and must not restart the gap. If it did, the
    // press six frames later, 0.32 s after the shot, would be refused as well.
    p.Shot();
    EXPECT_EQ(p.ammoCount, 4);
    EXPECT_EQ(shots(), 1);

    Frames(6);  // past 0.3 s since the shot
    p.Shot();
    EXPECT_EQ(p.ammoCount, 3);
    EXPECT_EQ(shots(), 2);
    EXPECT_EQ(ammoLabel(), "3");

    // The space bar fires through the same gate.
    Frames(16);
    // The key is only queued here; the shot comes in the next frame, when the controller reads its
    // input. The 16 frames before it make 0.32 s, enough to clear the gap.
    gf::input::InjectKey("space", true);
    Frame();
    EXPECT_EQ(p.ammoCount, 2);
    EXPECT_EQ(shots(), 3);
}

TEST_F(ShotTest, ShotsOutsidePlayOrWithoutCartridgesAreIgnored) {
    PlayerController& p = player();
    for (GAMESTATE s : {GAMESTATE::OBJECTIVE, GAMESTATE::PAUSE, GAMESTATE::PREGAMEOVER, GAMESTATE::GAMEWIN}) {
        state->gameState(s);
        p.Shot();
        EXPECT_EQ(p.ammoCount, 5) << GameStateName(s);
    }
    state->gameState(GAMESTATE::PLAYING);

    // The last cartridge shows "0"; presses after it do nothing.
    p.ammoCount = 1;
    // No frame passes between the refused presses above and this one, so it goes off only because
    // a press outside PLAYING does not start the gap.
    p.Shot();
    EXPECT_EQ(p.ammoCount, 0);
    EXPECT_EQ(ammoLabel(), "0");
    // Twenty frames are 0.4 s, longer than the gap, so the empty magazine is the only reason left
    // to refuse. The count must stay at 0 and not run to -1.
    for (int i = 0; i < 3; ++i) {
        Frames(20);
        p.Shot();
    }
    EXPECT_EQ(p.ammoCount, 0);
    EXPECT_EQ(ammoLabel(), "0");
    EXPECT_EQ(shots(), 1);
}

TEST_F(ShotTest, WallsCountAsMissesEmptyAirDoesNot) {
    PlayerController& p = player();
    p.Shot();  // nothing ahead
    EXPECT_EQ(p.missedCount, 0);
    EXPECT_EQ(p.ammoCount, 4);

    // A collider that is not a bottle counts as a miss when the ray meets it. The shot into empty
    // air above cost a cartridge too, but left missedCount at 0.
    Target("Wall", "", {0, 0, 150});
    Frames(20);
    p.Shot();
    EXPECT_EQ(p.missedCount, 1);

    // Beyond the ray's 200 units the wall is out of reach.
    Find("Wall").transform().SetPosition({0, 0, 205});
    Frames(20);
    p.Shot();
    EXPECT_EQ(p.missedCount, 1);
    EXPECT_EQ(p.ammoCount, 2);
    EXPECT_EQ(hits(), 0);
}

TEST_F(ShotTest, ShotChannelRunsBeforeTheRay) {
    // A listener that clears the wall from the line of fire when the shot is announced.
    gf::GameObject& wall = Target("Wall", "", {0, 0, 10});
    wall.AddComponent<Hider>();
    AddScene(R"({"objects": [{"name": "Clearer", "components": [{"type": "GameEventListener", "Event": "Shot",
        "Response": [{"target": "Wall", "component": "PlayerTestHider", "op": "Hide"}]}]}]})");
    // The channel's listener hides the wall inside this call, with no frame in between, and the
    // ray must already pass through it. Were the ray cast first, missedCount would be 1.
    player().Shot();
    EXPECT_FALSE(wall.activeSelf());
    EXPECT_EQ(player().missedCount, 0);
}

TEST_F(ShotTest, BottleHitBreaksItWithEveryEffect) {
    gf::GameObject& bottle = Target("Bottle_12", "bottle", {0, 0, 10});
    // The turn points an edge of the unit box at the eye, half a diagonal or 0.707 before its
    // centre, so the ray ends at z 9.293. It also tells an unrotated burst from one that copied
    // the bottle's rotation.
    bottle.transform().SetEulerAngles({0, 45, 0});
    PlayerController& p = player();
    p.Shot();

    EXPECT_EQ(hits(), 1);
    EXPECT_EQ(p.missedCount, 0);
    EXPECT_EQ(p.ammoCount, 4);
    EXPECT_TRUE(Find("Player/Eye/GunCamera2").activeSelf());
    EXPECT_EQ(Find("Player/Eye").GetComponent<gf::CameraShake>()->activeShakes(), 1);

    // The burst sits where the ray met the bottle's near face, unrotated.
    ASSERT_EQ(CopiesOf("Burst"), 2);
    gf::GameObject* burst = world().FindByName("Burst");
    ASSERT_NE(burst, nullptr);
    EXPECT_NEAR(burst->transform().position().z, 10.0f - 0.5f * 1.414f, 0.01f);
    EXPECT_NEAR(burst->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(glm::angle(burst->transform().rotation()), 0.0f, 1e-4f);

    // The hit marker moves to the point's place on the canvas, relative to its centre.
    const glm::vec2 expected = CanvasPosition(*gf::Camera::Main(world()), {kScreenWidth, kScreenHeight},
                                              burst->transform().position());
    EXPECT_NEAR(expected.x, 0.0f, 0.01f);  // straight ahead: the centre
    const glm::vec3 marker = Find("Canvas/Marker").transform().localPosition;
    EXPECT_NEAR(marker.x, expected.x, 0.01f);
    EXPECT_NEAR(marker.y, expected.y, 0.01f);

    // The bottle is looked up only after a frame has ended, since its removal need not be complete
    // when Shot() returns.
    Frame();
    EXPECT_EQ(world().FindByName("Bottle_12"), nullptr);
}

TEST_F(ShotTest, HitMarkerFollowsThePointOnTheMainCamerasView) {
    // The view is drawn by another camera than the aiming eye: the hit is off its centre.
    Find("Player/Eye").tag = "";
    gf::GameObject& overview = world().CreateObject("Overview");
    overview.tag = "MainCamera";
    overview.transform().SetPosition({3, 2, 0});
    overview.transform().LookAt({0, 0, 30});
    overview.AddComponent<gf::Camera>();
    Target("Bottle", "bottle", {0, 0, 10});
    player().Shot();
    ASSERT_EQ(hits(), 1);

    const glm::vec3 point = world().FindByName("Burst")->transform().position();
    const glm::vec3 viewport = overview.GetComponent<gf::Camera>()->WorldToViewportPoint(point);
    // Guards the test itself: with the point near the centre, a marker placed from the aiming
    // eye's view would land in nearly the same spot and pass too.
    ASSERT_GT(std::abs(viewport.x - 0.5f), 0.05f);
    const glm::vec3 marker = Find("Canvas/Marker").transform().localPosition;
    // Viewport coordinates run from 0 to 1 across the screen, while the marker is placed relative
    // to the canvas centre. A viewport x of 0.75 becomes a quarter of the screen width to the
    // right.
    EXPECT_NEAR(marker.x, viewport.x * kScreenWidth - kScreenWidth / 2.0f, 0.01f);
    EXPECT_NEAR(marker.y, viewport.y * kScreenHeight - kScreenHeight / 2.0f, 0.01f);
}

TEST_F(ShotTest, GlassBreaksAudiblyAnEighthOfASecondAfterTheHit) {
    gf::test::TempDir dir;
    const std::string previousAssets = gf::paths::AssetDir();
    std::filesystem::create_directories(dir.File("sounds"));
    gf::test::WriteToneWav(dir.File("sounds/player_test_glass.wav"), 1.0f);
    // The clip has to be found while the scene is being added, so the asset folder points at the
    // temporary one just for that time and is put back before anything plays.
    gf::paths::SetAssetDir(dir.path());
    RegisterSoundTypes();
    AddScene(R"({"objects": [{"name": "Sfx", "components": [{"type": "AudioSource", "playOnAwake": false},
        {"type": "SfxManager", "glassbroke": "player_test_glass"}]}]})");
    gf::paths::SetAssetDir(previousAssets);
    const gf::AudioSource& sfx = *Find("Sfx").GetComponent<gf::AudioSource>();

    Target("Bottle", "bottle", {0, 0, 10});
    player().Shot();
    // With frames of 0.02 s the sixth ends at 0.12 s and the seventh at 0.14 s, so the two checks
    // enclose the delay of 0.125 s.
    Frames(6);  // 0.12 s
    EXPECT_FALSE(sfx.isPlaying());
    Frame();
    EXPECT_TRUE(sfx.isPlaying());
    EXPECT_EQ(sfx.clip, SfxManager::_instance->glassbroke);
}

struct GlassCase {
    const char* name;
    bool onBody;       // the tagged collider is a child of a body carrying the name
    const char* copied;  // broken-glass template expected, nullptr for none
};

class BrokenGlassTest : public ShotTest, public ::testing::WithParamInterface<GlassCase> {};

TEST_P(BrokenGlassTest, NumberInTheNameChoosesThePieces) {
    const GlassCase& c = GetParam();
    gf::GameObject& bottle = world().CreateObject(c.name);
    bottle.transform().SetPosition({0, 0, 8});
    bottle.transform().SetEulerAngles({0, 30, 0});
    if (c.onBody) {
        bottle.AddComponent<gf::Rigidbody>()->isKinematic = true;
        // The collider's own name holds no digit, so the number can come only from the body above
        // it. The hit later removes this child object, not the body.
        gf::GameObject& shape = Target("Shape", "bottle", {0, 0, 8});
        shape.SetParent(&bottle);
    } else {
        bottle.tag = "bottle";
        bottle.AddComponent<gf::BoxCollider>();
    }
    gf::log::Capture log;
    player().Shot();
    ASSERT_EQ(hits(), 1);

    for (const char* glass : {"Glass0", "Glass12"}) {
        // One object of each name exists before the shot, so 2 means that one copy was made and 1
        // means none.
        const bool expected = c.copied && std::string(c.copied) == glass;
        EXPECT_EQ(CopiesOf(glass), expected ? 2 : 1) << glass;
    }
    if (c.copied) {
        // The pieces take the bottle's own position and yaw, unlike the burst, which sits
        // unrotated at the point the ray met.
        gf::GameObject* pieces = world().FindByName(c.copied);
        ASSERT_NE(pieces, nullptr);
        EXPECT_NEAR(glm::distance(pieces->transform().position(), glm::vec3(0, 0, 8)), 0.0f, 1e-4f);
        EXPECT_NEAR(pieces->transform().eulerAngles().y, 30.0f, 1e-3f);
    }
    // A name without digits asks for no pieces and logs nothing. "B3x1" joins to 31, which has no
    // entry in the table, and that is an error.
    const bool outOfTable = std::string(c.name) == "B3x1";
    EXPECT_EQ(log.Contains("does not have", gf::LogLevel::Error), outOfTable);
    Frame();
    EXPECT_EQ(world().FindByName(c.onBody ? "Shape" : c.name), nullptr);  // the collider's object is gone
}

INSTANTIATE_TEST_SUITE_P(Names, BrokenGlassTest,
                         ::testing::Values(GlassCase{"Bottle", false, nullptr}, GlassCase{"Bottle_12", false, "Glass12"},
                                           GlassCase{"1Bottle2", false, "Glass12"}, GlassCase{"Bottle_0", false, "Glass0"},
                                           GlassCase{"Bottle_12", true, "Glass12"}, GlassCase{"B3x1", false, nullptr}));

// An empty result means no usable number, which differs from 0: "Bottle_0" chooses Glass0, while
// "Bottle" chooses nothing. Digits too large for an int also give an empty result instead of a
// wrapped value.
TEST(BrokenGlassNumber, JoinsEveryDigitOfTheName) {
    EXPECT_EQ(BrokenGlassNumber("Bottle"), std::nullopt);
    EXPECT_EQ(BrokenGlassNumber(""), std::nullopt);
    EXPECT_EQ(BrokenGlassNumber("Bottle_12"), 12);
    EXPECT_EQ(BrokenGlassNumber("3 then 1"), 31);
    EXPECT_EQ(BrokenGlassNumber("007"), 7);
    EXPECT_EQ(BrokenGlassNumber("Bottle_99999999999"), std::nullopt);  // no int holds it
}

TEST_F(ShotTest, ScopeButtonShowsLitWhileTheScopeIsOn) {
    gf::Image& picture = *Find("Canvas/Scope").GetComponent<gf::Image>();
    const glm::vec4 own = picture.color;
    player().ScopeOnOff();
    // The lit colour only has to differ and be opaque. Switching off must bring back exactly the
    // colour the scene gave the picture.
    EXPECT_NE(picture.color, own);
    EXPECT_FLOAT_EQ(picture.color.a, 1.0f);
    player().ScopeOnOff();
    EXPECT_EQ(picture.color, own);
}

TEST_F(ShotTest, ScopeEasesTheWeaponCameraInAndBack) {
    gf::Camera& gun = *Find("Player/Eye/GunCamera").GetComponent<gf::Camera>();
    PlayerController& p = player();
    ASSERT_FLOAT_EQ(gun.fieldOfView, 40.0f);
    // The call only switches the target between 40 and 15 degrees; the field of view moves in the
    // frames that follow.
    p.ScopeOnOff();
    EXPECT_TRUE(p.scopeOn());
    Frame(0.05f);  // factor 15 × 0.05 = 0.75 of the way
    EXPECT_NEAR(gun.fieldOfView, 40.0f - 25.0f * 0.75f, 1e-3f);
    // The first frame left 6.25 degrees to go, and each further frame of 0.05 s leaves a quarter
    // of the rest, so twenty of them come far inside the tolerance.
    Frames(20, 0.05f);
    EXPECT_NEAR(gun.fieldOfView, 15.0f, 1e-3f);

    p.ScopeOnOff();
    Frame(0.01f);  // factor 0.15
    EXPECT_NEAR(gun.fieldOfView, 15.0f + 25.0f * 0.15f, 1e-3f);
    Frames(30, 0.05f);
    EXPECT_NEAR(gun.fieldOfView, 40.0f, 1e-3f);

    Frame(1.0f);  // a long frame lands exactly, never past the target
    EXPECT_FLOAT_EQ(gun.fieldOfView, 40.0f);
}

struct PlacementCase {
    int levelNumber;
    int expectedNumber;  // the asset afterwards
    glm::vec3 position;
    float yaw;
    int ammo;
};

class PlacementTest : public PlayerTest, public ::testing::WithParamInterface<PlacementCase> {};

// Level n uses record n - 1, and level number 0 is treated as level 1 for the lookup. The asset
// itself must keep its 0, which is why the number is compared again after the start.
TEST_P(PlacementTest, FirstFramePlacesAndArmsFromTheLevelRecord) {
    const PlacementCase& c = GetParam();
    Vessamar::Core::level one, two;
    one.mPos = {1, 0, 2};
    one.mRot = {0, 90, 0};
    one.ammoCount = 7;
    two.mPos = {-4, 1, 6};
    two.mRot = {0, 180, 0};
    two.ammoCount = 9;
    levels->myTransData = {one, two};
    levelNumber->value = c.levelNumber;
    StartPlayer();

    EXPECT_EQ(levelNumber->value, c.expectedNumber);
    gf::Transform& t = Find("Player").transform();
    EXPECT_NEAR(glm::distance(t.position(), c.position), 0.0f, 1e-5f);
    EXPECT_NEAR(t.localEulerAngles().y, c.yaw, 1e-3f);
    EXPECT_EQ(player().ammoCount, c.ammo);
    EXPECT_EQ(Find("Canvas/Ammo").GetComponent<gf::Text>()->text, std::to_string(c.ammo));
}

INSTANTIATE_TEST_SUITE_P(Levels, PlacementTest,
                         ::testing::Values(PlacementCase{0, 0, {1, 0, 2}, 90, 7}, PlacementCase{1, 1, {1, 0, 2}, 90, 7},
                                           PlacementCase{2, 2, {-4, 1, 6}, 180, 9}));

TEST_F(PlayerTest, MissingLevelRecordKeepsTheDefaultsAndSaysSo) {
    levelNumber->value = 4;  // one record only
    // Capture begins before StartPlayer, because the missing record is reported during the start.
    // The player of ShotTest starts with 5 cartridges; here the controller's own 30 stays and is
    // still written to the label.
    gf::log::Capture log;
    StartPlayer();
    EXPECT_TRUE(log.Contains("no record for level 4", gf::LogLevel::Error));
    EXPECT_EQ(player().ammoCount, 30);
    EXPECT_EQ(Find("Canvas/Ammo").GetComponent<gf::Text>()->text, "30");
}

TEST_F(PlayerTest, SelectedGunIsTheOnlyModelShown) {
    // Guns are numbered from 0, so 2 is the last of the three. The choice is put into the saved
    // record before the player starts, and body, magazine and slider must switch together.
    StartStore([](AllLevelInfo& r) { r.selectedGun = 2; });
    StartPlayer();
    for (int j = 0; j < 3; ++j) {
        const bool shown = j == 2;
        for (const char* part : {"Body", "Mag", "Slider"})
            EXPECT_EQ(Find("Player/Guns/" + std::string(part) + std::to_string(j)).activeSelf(), shown) << part << j;
    }
}

TEST_F(PlayerTest, WithoutAStoreTheFirstGunAndRightHandButtons) {
    StartPlayer();
    for (int j = 0; j < 3; ++j) EXPECT_EQ(Find("Player/Guns/Body" + std::to_string(j)).activeSelf(), j == 0);
    // An anchor of (1, 0) is the lower right corner, the same place that controlType 0 gives when
    // there is a store.
    EXPECT_EQ(Find("Canvas/Fire").GetComponent<gf::RectTransform>()->anchorMin, glm::vec2(1, 0));
}

struct LayoutCase {
    int controlType;
    glm::vec2 corner;
    glm::vec2 scopeAt, fireAt;
    float iconScaleX;
};

class ButtonLayoutTest : public PlayerTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(ButtonLayoutTest, ButtonsSitInTheCornerOfTheChosenHand) {
    const LayoutCase& c = GetParam();
    StartStore(nullptr);
    // Set after the store has started, since it lives in the store's data, and before the player
    // starts, which is when the buttons are laid out.
    DataManager::instance->BigData.controlType = c.controlType;
    StartPlayer();
    struct Button {
        const char* path;
        glm::vec2 at;
        const char* firstChild;
        float scaleX;  // of the first child
    };
    // The scope's picture mirrors with the hand; the fire button's writing never does.
    for (const Button& b : {Button{"Canvas/Scope", c.scopeAt, "Icon", c.iconScaleX}, Button{"Canvas/Fire", c.fireAt, "Label", 1.0f}}) {
        // Anchors and pivot all move to the same corner, so anchoredPosition is measured from
        // there. Changing hands therefore flips the sign of x, -50 to 50 for the scope, and leaves
        // the height at 375.
        const gf::RectTransform& rt = *Find(b.path).GetComponent<gf::RectTransform>();
        EXPECT_EQ(rt.anchorMin, c.corner) << b.path;
        EXPECT_EQ(rt.anchorMax, c.corner) << b.path;
        EXPECT_EQ(rt.pivot, c.corner) << b.path;
        EXPECT_EQ(rt.anchoredPosition, b.at) << b.path;
        EXPECT_EQ(Find(std::string(b.path) + "/" + b.firstChild).transform().localScale, glm::vec3(b.scaleX, 1, 1)) << b.path;
    }
}

// Control types 1 and 2 share the left-hand layout; 0 is the right-hand one.
INSTANTIATE_TEST_SUITE_P(Hands, ButtonLayoutTest,
                         ::testing::Values(LayoutCase{0, {1, 0}, {-50, 375}, {-75, 40}, 1.0f},
                                           LayoutCase{1, {0, 0}, {50, 375}, {75, 40}, -1.0f},
                                           LayoutCase{2, {0, 0}, {50, 375}, {75, 40}, -1.0f}));

}  // namespace
}  // namespace glassfire::test
