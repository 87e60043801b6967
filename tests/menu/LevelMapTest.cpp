/*
 * Plays the level map and its camera on menu scenes and checks them against the saved record.
 * LevelMapTest loads the menu, lets the short wait of the lay-out pass and reads back colours,
 * sizes, path segments and the campanIndex preference that the lay-out writes. PanningTest builds
 * a smaller scene with a camera, two labels and a CameraPanning; there the drag tests set
 * campanIndex by hand, because it limits how far the camera may go. Touches come in through
 * InjectTouch or as SDL finger events, and take effect when a frame runs.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/CameraPanning.h"
#include "game/menu/levelelement.h"
#include "tests/menu/MenuFixture.h"
#include "tests/support/SdlFingers.h"

namespace glassfire::test {
namespace {

const glm::vec4 kLocked{0.5f, 0.5f, 0.5f, 1.0f};
const glm::vec4 kCompleted{0.4f, 1.0f, 0.4f, 1.0f};
const glm::vec4 kInLevel{0.4f, 0.6f, 1.0f, 1.0f};

// Level buttons are named from 1, but path segments and level records are counted from 0: button
// 14 belongs to record 13.
class LevelMapTest : public MenuTest {
protected:
    gf::Image* Button(int level) { return Object("Levels/L" + std::to_string(level))->GetComponent<gf::Image>(); }
    float Scale(int level) { return Button(level)->transform().localScale.x; }
    bool PathDrawn(int p) { return Object("Paths/P" + std::to_string(p))->GetComponent<gf::LineRenderer>()->enabled(); }
    bool MarkerShown(int p) { return Shown("Paths/P" + std::to_string(p) + "/Next"); }
    float CameraX() { return Object("Eye")->transform().position().x; }
};

TEST_F(LevelMapTest, NewRecordOpensTheFirstSectionWithLevelOneCurrent) {
    record().LevelsData[0].StarCount = 2;
    StartMenu();
    Run(0.05);  // past the lay-out's short wait
    EXPECT_EQ(Button(1)->color, kInLevel);
    EXPECT_FLOAT_EQ(Scale(1), 0.9f);
    EXPECT_NE(Button(1)->gameObject().GetComponent<gf::Animation>(), nullptr) << "the current-level player";
    EXPECT_EQ(Object("Levels/L1/Stars")->GetComponent<gf::Image>()->sprite, "stars2.png");
    for (int level = 2; level <= 12; ++level) {
        EXPECT_TRUE(Shown("Levels/L" + std::to_string(level))) << level;
        EXPECT_EQ(Button(level)->color, kLocked) << level;
        EXPECT_FLOAT_EQ(Scale(level), 0.8f) << level;
    }
    EXPECT_FALSE(Shown("Levels/L13")) << "beyond the opened part: as the scene left it";
    EXPECT_FLOAT_EQ(Scale(13), 1.0f);
    EXPECT_EQ(Button(13)->color, kLocked);
    EXPECT_EQ(prefs().GetInt("campanIndex"), 1);
    // With one section open, segment 0 is drawn, segment 1 carries the marker of the next gate and
    // segment 2 shows neither.
    EXPECT_TRUE(PathDrawn(0) && !MarkerShown(0));
    EXPECT_TRUE(!PathDrawn(1) && MarkerShown(1));
    EXPECT_TRUE(!PathDrawn(2) && !MarkerShown(2));
    EXPECT_TRUE(PathDrawn(15)) << "the normal lay-out leaves the last segment as the scene has it";
    EXPECT_FLOAT_EQ(CameraX(), 0.0f);
    EXPECT_TRUE(Sent("property levelscompleted=1"));
}

TEST_F(LevelMapTest, OpenedPartFollowsTheRecord) {
    // campan is the number of opened sections, each 12 levels long. Winning level 11 makes level
    // 12 current, the last of its section, and that already opens the next one: 2 sections, levels
    // up to 24. With nothing locked there is no level before a locked one, and level 1 is marked
    // as current.
    const struct { const char* what; int open; int current; int campan; int lastShown; } cases[] = {
        {"level 11 won", 12, 12, 2, 24},
        {"level 5 won", 6, 6, 1, 12},
        {"everything open", 24, 1, 2, 24},
    };
    for (const auto& c : cases) {
        OpenLevels(c.open);
        StartMenu();
        Run(0.05);
        EXPECT_EQ(Button(c.current)->color, kInLevel) << c.what;
        EXPECT_EQ(prefs().GetInt("campanIndex"), c.campan) << c.what;
        for (int p = 0; p < c.campan; ++p) EXPECT_TRUE(PathDrawn(p)) << c.what << " segment " << p;
        EXPECT_TRUE(!PathDrawn(c.campan) && MarkerShown(c.campan)) << c.what << ": the gate after the opened part";
        EXPECT_TRUE(Shown("Levels/L" + std::to_string(c.lastShown))) << c.what;
        if (c.lastShown < 24) {
            EXPECT_FALSE(Shown("Levels/L" + std::to_string(c.lastShown + 1))) << c.what;
        }
        for (int level = 1; level <= c.open; ++level) {
            if (level == c.current) continue;
            EXPECT_EQ(Button(level)->color, kCompleted) << c.what << " level " << level;
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LevelMapTest, TestLayoutOpensEverySectionFromTheLevelReached) {
    // The test lay-out takes its current level from this preference, not from the record, where
    // ontest unlocks everything. 3 is a record index, so it means button 4.
    prefs().SetInt("levelreached", 3);
    StartMenu();
    Run(0.05);
    store->ontest();  // every level and gun open, then the test lay-out
    Run(0.05);
    EXPECT_EQ(prefs().GetInt("campanIndex"), 15);
    for (int p = 0; p < 16; ++p) EXPECT_TRUE(PathDrawn(p) && !MarkerShown(p)) << p;
    EXPECT_EQ(Button(4)->color, kInLevel) << "record 3 is current";
    EXPECT_EQ(record().UnlockedGuns, std::vector<std::int32_t>(12, 1));
}

TEST_F(LevelMapTest, NewerCloudRecordLaysTheMapOutAgainAndIsSaved) {
    UiManager& menu = StartMenu();
    Run(0.05);
    EXPECT_EQ(prefs().GetInt("campanIndex"), 1);
    // Changes the record after the map was laid out for a new one. Level 14 lies in the second
    // section, so the new lay-out must raise campanIndex to 2 and show levels up to 24.
    OpenLevels(14);  // the record the cloud copy brought
    const int saves = record().saveVrNo;
    menu.UpdateLocalData();
    EXPECT_EQ(record().saveVrNo, saves + 1);
    Run(0.1);
    EXPECT_EQ(prefs().GetInt("campanIndex"), 2);
    EXPECT_EQ(Button(14)->color, kInLevel);
    EXPECT_TRUE(Shown("Levels/L24"));
}

TEST_F(LevelMapTest, MapCameraStaysWithinTheMapAndIsRemembered) {
    UiManager& menu = StartMenu();
    Run(0.05);
    // No frame is run after this call: the camera, the record and the analytics event are checked
    // just as it leaves them.
    menu.setMappos(23);  // button at x 138
    EXPECT_FLOAT_EQ(CameraX(), 134.0f);
    EXPECT_EQ(record().maplastposition, glm::vec3(134.0f, 11.0f, -7.8f));
    EXPECT_EQ(analytics.calls.back(), "property levelscompleted=1") << "the stored current level, not the argument";
}

TEST_F(LevelMapTest, PlayButtonGoesStraightIntoLevelOneBeforeAnyWin) {
    // Loaded first, so that an object named Loader exists when the menu scene refers to it.
    AddScene(R"({"objects": [{"name": "Loader", "active": false}]})");
    std::string scene = MenuScene();
    const std::string field = R"("lvl":"LevelNumber")";
    // Slips one more field into the menu's JSON in front of lvl. If the scene text no longer held
    // that field, find would return npos and replace would throw std::out_of_range.
    scene.replace(scene.find(field), field.size(), R"("loadSceneObj":"Loader","lvl":"LevelNumber")");
    AddScene(scene);
    Frame();
    UiManager& menu = *world().FindObjectOfType<UiManager>();
    levelNumber->value = 0;
    menu.OnPlayBtn();
    EXPECT_EQ(levelNumber->value, 1);
    // The two are the inactive original and its copy, so the search has to include inactive
    // objects.
    EXPECT_EQ(world().FindAllByName("Loader", true).size(), 2u) << "the loading screen was copied in";
    EXPECT_TRUE(Sent(FunnelLine("LevelBtn")));
    EXPECT_TRUE(Sent(FunnelLine("playbtn")));

    // After a win the map opens instead.
    prefs().SetInt("levelreached", 2);
    levelNumber->value = 0;
    menu.OnPlayBtn();
    EXPECT_EQ(levelNumber->value, 0);
    EXPECT_TRUE(Shown("Map") && Shown("LevelSel"));
    EXPECT_FALSE(Shown("Main") || Shown("Bottles") || Shown("Background"));
}

TEST_F(LevelMapTest, LevelButtonHandsItsNumberToTheMenu) {
    // Level 7 has to be open, because the menu refuses a locked one.
    OpenLevels(7);
    StartMenu();
    AddScene(R"({"objects": [{"name": "Seven", "components": [{"type": "levelelement", "levelno": 7}]}]})");
    Object("Seven")->GetComponent<levelelement>()->calllevel();
    EXPECT_EQ(levelNumber->value, 7);
    EXPECT_FALSE(Shown("Map"));
}

TEST_F(LevelMapTest, ALockedLevelLooksLockedAndStartsNothing) {
    OpenLevels(3);
    UiManager& menu = StartMenu();
    Run(0.05);
    for (int level : {1, 3}) {
        EXPECT_TRUE(Button(level)->gameObject().GetComponent<gf::Button>()->interactable) << level;
        EXPECT_FALSE(Shown("Levels/L" + std::to_string(level) + "/Lock")) << level;
    }
    EXPECT_TRUE(Shown("Levels/L4")) << "in the opened part";
    EXPECT_FALSE(Button(4)->gameObject().GetComponent<gf::Button>()->interactable) << "greyed, takes no press";
    EXPECT_TRUE(Shown("Levels/L4/Lock"));

    const struct { const char* what; int level; } refused[] = {{"locked", 4}, {"no such level", 25}, {"the menu", 0}};
    for (const auto& c : refused) {
        // 2 is none of the refused numbers, so a level that started after all would change it.
        levelNumber->value = 2;
        const std::size_t events = analytics.calls.size();
        menu.LevelBtn(c.level);
        EXPECT_EQ(levelNumber->value, 2) << c.what;
        EXPECT_EQ(analytics.calls.size(), events) << c.what;
    }
}

class PanningTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // On a screen 1000 pixels wide, PanSpeed 20 makes a drag of 100 pixels move the camera 100
        // / 1000 * 20 = 2 units.
        gf::screen::SetSize(1000, 500);
        // These add up to 12 * 3 = 36 stars in the first section and 12 * 1 = 12 in the second;
        // later sections have no records and count 0.
        for (int i = 0; i < 24; ++i) record().LevelsData[std::size_t(i)].StarCount = i < 12 ? 3 : 1;
        AddScene(R"({"objects": [
          {"name": "Eye", "tag": "MainCamera", "position": [0, 11, -7.8], "components": [{"type": "Camera"}]},
          {"name": "Section", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Stars", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
          {"name": "Pan", "components": [{"type": "CameraPanning", "cam": "Eye", "PanSpeed": 20, "minX": 0,
            "maxX": 100, "offsetx": 10, "SectionLabel": "Section", "SectionStarCount": "Stars",
            "sectionNames": ["Docks", "Barn", "Mill", "Quarry", "Fort", "Mine", "Pier", "Yard", "Farm", "Dam",
                             "Camp", "Ridge", "Pass", "Creek", "Mesa"],
            "MPdistance": [0, 20, 40, 60, 80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280, 300, 320]}]}]})");
        camera = Object("Eye");
        panning = Object("Pan")->GetComponent<CameraPanning>();
    }
    void Touch(int finger, gf::TouchPhase phase, float x) {
        gf::input::InjectTouch(finger, phase, {x, 250.0f});
        Frame();
    }
    float X() { return camera->transform().position().x; }

    gf::GameObject* camera = nullptr;
    CameraPanning* panning = nullptr;
};

TEST_F(PanningTest, CreationSetsTheViewAngleAndCapsTheLimits) {
    // The screen is 1000 by 500, an aspect of 2, which gives 35 * 2.11 / 2 = 36.925.
    EXPECT_FLOAT_EQ(camera->GetComponent<gf::Camera>()->fieldOfView, 36.925f);
    // maxX is 100: the last entry, 320, is cut down to it, while entry 4, which is 80, lies below
    // it and stays.
    EXPECT_FLOAT_EQ(panning->MPdistance.back(), 100.0f);
    EXPECT_FLOAT_EQ(panning->MPdistance[4], 80.0f);
}

TEST_F(PanningTest, DragMovesTheCameraAgainstTheFingerWithinTheOpenedSections) {
    prefs().SetInt("campanIndex", 1);
    Touch(0, gf::TouchPhase::Began, 600);
    Touch(0, gf::TouchPhase::Moved, 500);  // a tenth of the screen to the left
    EXPECT_FLOAT_EQ(X(), 2.0f);
    Touch(0, gf::TouchPhase::Moved, 0);
    EXPECT_FLOAT_EQ(X(), 12.0f);
    // From 0 to -1000 is a whole screen, or 20 units, which would take the camera from 12 to 32.
    Touch(0, gf::TouchPhase::Moved, -1000);
    EXPECT_FLOAT_EQ(X(), 20.0f) << "one opened section: limited to MPdistance[1]";
    Touch(0, gf::TouchPhase::Moved, 2000);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "never left of minX";
    Touch(0, gf::TouchPhase::Ended, 2000);

    panning->testing = true;
    Touch(0, gf::TouchPhase::Began, 1000);
    // A drag of 11000 pixels asks for 220 units, and with testing set campanIndex no longer limits
    // it.
    Touch(0, gf::TouchPhase::Moved, -10000);
    EXPECT_FLOAT_EQ(X(), 100.0f) << "testing: up to the last entry";
}

TEST_F(PanningTest, OnlyTheFingerThatBeganAloneCanPan) {
    prefs().SetInt("campanIndex", 5);
    Touch(0, gf::TouchPhase::Began, 600);
    // No frame runs here, so the second finger comes down in the same frame in which the first one
    // moves.
    gf::input::InjectTouch(1, gf::TouchPhase::Began, {300.0f, 250.0f});
    Touch(0, gf::TouchPhase::Moved, 500);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "two fingers: no panning";
    Touch(0, gf::TouchPhase::Ended, 500);
    // Lets the ended finger go, so that finger 1 is alone on the screen. Its drag of 200 pixels
    // would be worth 4 units if it were allowed to pan.
    Frame();
    Touch(1, gf::TouchPhase::Moved, 100);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "the drag began with another finger";
}

// A pinch as a phone delivers it, through SDL's event pump: the map has no zoom, and two
// fingers on the screen never pan it; one finger alone still does.
TEST_F(PanningTest, APinchOfRealFingersNeitherPansNorZooms) {
    gf::test::SdlFingerEvents fingers;
    prefs().SetInt("campanIndex", 5);
    // The camera starts away from both limits, 0 and 100, so that a pan in either direction would
    // show.
    camera->transform().SetPosition({30.0f, 11.0f, -7.8f});
    const float fieldOfView = camera->GetComponent<gf::Camera>()->fieldOfView;
    auto finger = [&](Uint32 type, SDL_FingerID id, float x) {
        gf::test::SdlFingerEvents::Push(type, id, {x, 250.0f});
        Frame();
    };
    constexpr SDL_FingerID kLeft = 501, kRight = 502;
    finger(SDL_FINGERDOWN, kLeft, 450);
    finger(SDL_FINGERDOWN, kRight, 550);
    // Each finger moves in a frame of its own, so code that followed a single finger would move
    // the camera. The last spread, 80, ends at 370 and 630, where the fingers are lifted.
    for (float spread : {60.0f, 120.0f, 200.0f, 80.0f}) {  // apart, further, then together again
        finger(SDL_FINGERMOTION, kLeft, 450 - spread);
        finger(SDL_FINGERMOTION, kRight, 550 + spread);
    }
    EXPECT_FLOAT_EQ(X(), 30.0f) << "two fingers: no panning";
    finger(SDL_FINGERUP, kRight, 630);
    finger(SDL_FINGERUP, kLeft, 370);
    EXPECT_FLOAT_EQ(camera->GetComponent<gf::Camera>()->fieldOfView, fieldOfView);

    finger(SDL_FINGERDOWN, kLeft, 600);
    finger(SDL_FINGERMOTION, kLeft, 500);
    EXPECT_FLOAT_EQ(X(), 32.0f) << "one finger alone pans: a tenth of the screen is 2 units";
}

TEST_F(PanningTest, LabelsShowTheSectionInView) {
    // The section is x / offsetx with the fraction dropped, kept within 0 to 14: 25 / 10 gives 2,
    // Mill, and 400 / 10 = 40 becomes 14, Mesa.
    const struct { float x; const char* name; const char* stars; } cases[] = {
        {0, "Docks", "36/36"}, {15, "Barn", "12/36"}, {25, "Mill", "0/36"}, {-3, "Docks", "36/36"}, {400, "Mesa", "0/36"},
    };
    for (const auto& c : cases) {
        camera->transform().SetPosition({c.x, 11.0f, -7.8f});
        Frame();
        EXPECT_EQ(Object("Section")->GetComponent<gf::Text>()->text, c.name) << c.x;
        EXPECT_EQ(Object("Stars")->GetComponent<gf::Text>()->text, c.stars) << c.x;
    }
}

}  // namespace
}  // namespace glassfire::test
