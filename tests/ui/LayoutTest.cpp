/*
 * Checks where UI rectangles end up on screen: anchors, pivots and scales, canvas scaling,
 * mirrored subtrees, safe-area insets, world-space canvases and grids. The tests build elements
 * through the fixture's canvas, change fields or setters, then read back ScreenRect, corners,
 * transforms or the object a raycast hits. Expected values are worked out by hand for an 800x600
 * screen with y pointing up, so the fixture's screen size is part of the arithmetic. Screen size
 * and insets are set through the screen functions, not on the world, and within a test one change
 * carries over into the next.
 */
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "tests/ui/UiFixture.h"

namespace gf::test {
namespace {

// Uses non-fatal checks, so one bad rectangle reports all its wrong sides and the remaining cases
// still run. The label is what tells the cases of a loop apart in the output.
void ExpectRect(const Rect& r, glm::vec2 min, glm::vec2 size, const std::string& label) {
    EXPECT_NEAR(r.min.x, min.x, 1e-3f) << label;
    EXPECT_NEAR(r.min.y, min.y, 1e-3f) << label;
    EXPECT_NEAR(r.size.x, size.x, 1e-3f) << label;
    EXPECT_NEAR(r.size.y, size.y, 1e-3f) << label;
}

// One row holds the inputs of a RectTransform and the pixels they must give. screenMin is the
// lower-left corner after scaling, even where a negative scale swaps the element's sides. On a
// stretched axis sizeDelta is added to the span between the anchors: 800 wide with -20 gives 780,
// starting at 10.
struct PlacementCase {
    const char* label;
    glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    glm::vec2 scale;  // the element's localScale x, y
    glm::vec2 screenMin, screenSize;
};

using LayoutTest = UiFixture;

TEST_F(LayoutTest, AnchorsPivotAndScalePlaceTheRectangle) {
    // Screen 800x600, canvas scale 1: canvas units are pixels.
    const PlacementCase cases[] = {
        {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {1, 1}, {350, 275}, {100, 50}},
        {"offset from the centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {30, -20}, {100, 50}, {1, 1}, {380, 255}, {100, 50}},
        {"pivot top-right", {.5f, .5f}, {.5f, .5f}, {1, 1}, {0, 0}, {100, 100}, {1, 1}, {300, 200}, {100, 100}},
        {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-75, 40}, {120, 120}, {1, 1}, {605, 40}, {120, 120}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {75, 40}, {120, 120}, {1, 1}, {75, 40}, {120, 120}},
        {"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {1, 1}, {10, 20}, {780, 560}},
        {"stretched along the top", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {0, 50}, {1, 1}, {0, 540}, {800, 50}},
        {"stretched, shifted", {0, 0}, {1, 0.5f}, {0, 0}, {5, 5}, {0, 0}, {1, 1}, {5, 5}, {800, 300}},
        {"scaled about the pivot", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 50}, {2, 2}, {400, 300}, {200, 100}},
        {"mirrored about a corner pivot", {1, 0}, {1, 0}, {1, 0}, {-75, 40}, {120, 120}, {-1, 1}, {725, 40}, {120, 120}},
    };
    for (const PlacementCase& c : cases) {
        GameObject& go = world.CreateObject(c.label, &canvas->gameObject());
        auto* rt = go.AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        // The scale goes straight into the Transform, after the layout setters, so ScreenRect has
        // to read it from there. In the mirrored case the pivot stands at 800 - 75 = 725, and a
        // scale of -1 makes the box extend right from it, to 845, instead of left to 605.
        go.transform().localScale = glm::vec3(c.scale, 1.0f);
        ExpectRect(rt->ScreenRect(), c.screenMin, c.screenSize, c.label);
        // The pivot's place relative to the canvas centre is written into the Transform.
        const glm::vec2 pivotOnScreen = c.screenMin + c.screenSize * (c.scale.x < 0 ? glm::vec2(1 - c.pivot.x, c.pivot.y) : c.pivot);
        // 400 and 300 are half the screen, since localPosition counts from the canvas centre.
        // Mirroring puts the pivot's fraction on the opposite side, hence 1 - pivot.x above: for
        // the corner case 725 + 120 * 0 - 400 = 325.
        EXPECT_NEAR(go.transform().localPosition.x, pivotOnScreen.x - 400.0f, 1e-3f) << c.label;
        EXPECT_NEAR(go.transform().localPosition.y, pivotOnScreen.y - 300.0f, 1e-3f) << c.label;
    }
}

// The blend between the two ratios is geometric, not a plain average: 0.625 by width and 0.8333 by
// height give sqrt(0.5208) = 0.7217 at match 0.5, where an average would give 0.7292. The
// tolerance is tight enough to tell them apart.
TEST_F(LayoutTest, ScaleWithScreenSizeBlendsWidthAndHeight) {
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {1280, 720};
    const struct {
        float match, scale;
    } cases[] = {{0.0f, 800.0f / 1280.0f}, {1.0f, 600.0f / 720.0f}, {0.5f, std::sqrt(800.0f / 1280.0f * 600.0f / 720.0f)}};
    for (const auto& c : cases) {
        canvas->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-5f) << "match " << c.match;
        // The canvas size is in canvas units, so a smaller scale means a larger canvas: at 0.625
        // it is 1280 units wide, and 1280 * 0.625 is the 800-pixel screen again.
        EXPECT_NEAR(canvas->rect().size.x * c.scale, 800.0f, 1e-2f);
    }

    // On a scaled canvas the anchors refer to the canvas size and everything doubles on screen.
    canvas->referenceResolution = {400, 300};
    // Matching the width alone gives 800 / 400 = 2. The button's pivot is then at (400 - 75, 40)
    // in canvas units, its lower-left corner at (205, 40), and doubling gives the (410, 80)
    // expected below.
    canvas->matchWidthOrHeight = 0.0f;
    RectTransform* fire = Box(canvas->gameObject(), "Fire", {0, 0}, {120, 120});
    fire->SetAnchors({1, 0}, {1, 0});
    fire->SetPivot({1, 0});
    fire->SetAnchoredPosition({-75, 40});
    ExpectRect(fire->ScreenRect(), {410, 80}, {240, 240}, "fire button at scale 2");
    const auto corners = fire->CanvasCorners();
    EXPECT_NEAR(corners[0].x, 205.0f, 1e-3f);  // canvas units: 400 - 75 - 120
}

TEST_F(LayoutTest, ABadReferenceResolutionIsReportedAndDrawsAtScaleOne) {
    // The capture must exist before ScaleFactor is called, because that call is what logs the
    // error. A zero resolution can't be divided by, so the scale falls back to exactly 1.
    log::Capture capture;
    canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    canvas->referenceResolution = {0, 0};
    EXPECT_EQ(canvas->ScaleFactor(), 1.0f);
    EXPECT_TRUE(capture.Contains("referenceResolution", LogLevel::Error));
}

TEST_F(LayoutTest, MirroredChildFlipsItsSubtree) {
    // A button with its icon mirrored by scale (-1, 1, 1): what sits right of the icon's
    // centre is drawn left of it, and the icon's own left edge lands on the right.
    RectTransform* button = Box(canvas->gameObject(), "Scope", {0, 0}, {100, 100});
    RectTransform* icon = Box(button->gameObject(), "Icon", {0, 0}, {80, 40});
    // The dot's offset of 30 is in the icon's own space, so the icon's scale turns it into -30 on
    // screen. The dot then covers x from 365 to 375, which is why the raycast below aims at 370.
    RectTransform* dot = Box(icon->gameObject(), "Dot", {30, 0}, {10, 10});
    icon->gameObject().transform().localScale = glm::vec3(-1, 1, 1);

    EXPECT_NEAR(dot->ScreenCenter().x, 400.0f - 30.0f, 1e-3f);
    const auto corners = icon->ScreenCorners();
    // Corners keep their local order under mirroring: index 0 is still the icon's own left side,
    // although it is drawn at 400 + 40. Code that takes index 0 for the leftmost point on screen
    // would be wrong here.
    EXPECT_NEAR(corners[0].x, 440.0f, 1e-3f);  // local bottom-left, now on the right
    EXPECT_NEAR(corners[3].x, 360.0f, 1e-3f);
    // A touch on the mirrored dot hits it.
    EXPECT_EQ(events.Raycast(world, {370, 300}), &dot->gameObject());
}

TEST_F(LayoutTest, CodeMovingTheTransformMovesTheElement) {
    RectTransform* marker = Box(canvas->gameObject(), "HitMarker", {0, 0}, {20, 20});
    marker->gameObject().transform().localPosition = glm::vec3(-120, 80, 0);
    // The layout pass takes the Transform's new position back into anchoredPosition instead of
    // overwriting it with the old one. The box's centre then lies at (400 - 120, 300 + 80).
    ui::UpdateLayout(world);
    EXPECT_EQ(marker->anchoredPosition, glm::vec2(-120, 80));
    EXPECT_EQ(marker->ScreenCenter(), glm::vec2(280, 380));
    // The canvas's size, for converting viewport points, is the rectangle's.
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size, glm::vec2(800, 600));
}

TEST_F(LayoutTest, AKeptLayoutFollowsEveryFieldItReads) {
    // Each change is made after a pass has run and kept its result: the next raycast
    // must see it, whether it went through a setter or straight into the field.
    RectTransform* box = Box(canvas->gameObject(), "Box", {0, 0}, {100, 100});
    auto* group = box->gameObject().AddComponent<CanvasGroup>();
    Canvas* over = MakeCanvas("Over", 1);
    RectTransform* cover = Box(over->gameObject(), "Cover", {300, 0}, {50, 50});
    GameObject* const boxObject = &box->gameObject();
    // The steps add up, so their order matters: each pixel is computed from all the changes before
    // it. After the position step the box spans x 550 to 650; widening it to 300 makes that 450 to
    // 750, so pixel 460 hits only if the new size was seen. A null hit means the raycast finds
    // nothing.
    const struct {
        const char* label;
        std::function<void()> change;
        glm::vec2 pixel;
        GameObject* hit;
    } steps[] = {
        {"as built", [] {}, {400, 300}, boxObject},
        {"anchored position field", [&] { box->anchoredPosition = {200, 0}; }, {600, 300}, boxObject},
        {"size field", [&] { box->sizeDelta = {300, 100}; }, {460, 300}, boxObject},
        {"transform scale", [&] { box->transform().localScale = {2, 1, 1}; }, {360, 300}, boxObject},
        {"group stops blocking", [&] { group->blocksRaycasts = false; }, {600, 300}, nullptr},
        {"group blocks again", [&] { group->blocksRaycasts = true; }, {600, 300}, boxObject},
        {"canvas scale", [&] { canvas->scaleFactor = 0.5f; }, {500, 300}, boxObject},
        {"screen size", [&] { screen::SetSize(1000, 600); }, {600, 300}, boxObject},
        {"the cover's canvas on top", [&] { cover->sizeDelta = {400, 400}; }, {700, 300}, &cover->gameObject()},
        {"the cover's canvas below", [&] { over->sortingOrder = -1; }, {700, 300}, boxObject},
    };
    // The raycast is called with no explicit UpdateLayout before it, so it must notice by itself
    // that the kept layout is out of date.
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(events.Raycast(world, step.pixel), step.hit) << step.label;
    }
}

TEST_F(LayoutTest, ASafeAreaKeepsItsElementClearOfTheScreensInsetsAndNoMore) {
    // Top-left corner boxes (10 in from each edge) below full-screen panels.
    auto panel = [&](const std::string& name, bool safe, glm::vec2 offset) {
        // A panel stretches over the whole canvas, and the offset slides it as a whole, as a
        // screen moving in from the side would be.
        GameObject& go = world.CreateObject(name, &canvas->gameObject());
        auto* rt = go.AddComponent<RectTransform>();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition(offset);
        if (safe) go.AddComponent<SafeArea>();
        return &go;
    };
    // Box places the element by its centre first; the anchors and pivot set afterwards leave the
    // (10, -10) offset as it is, so it then counts from the parent's top-left corner.
    auto corner = [&](GameObject& parent, const std::string& name, bool safe) {
        RectTransform* rt = Box(parent, name, {10, -10}, {100, 50});
        rt->SetAnchors({0, 1}, {0, 1});
        rt->SetPivot({0, 1});
        if (safe) rt->gameObject().AddComponent<SafeArea>();
        return rt;
    };
    GameObject* plain = panel("Plain", false, {0, 0});
    RectTransform* kept = corner(*plain, "Kept", true);
    RectTransform* free = corner(*plain, "Free", false);                     // a background: covers the notch
    RectTransform* nested = corner(*panel("Safe", true, {0, 0}), "Nested", true);  // no second inset
    // Shifted 500 to the left, this box gets the inset it would have with its panel at rest: -490
    // + 60 = -430. It isn't pushed until it clears the notch, which would make it jump while the
    // panel slides.
    RectTransform* sliding = corner(*panel("Sliding", false, {-500, 0}), "Sliding", true);  // carried in whole
    RectTransform* card = Box(canvas->gameObject(), "Card", {0, 0}, {200, 100});
    RectTransform* onCard = corner(card->gameObject(), "OnCard", true);  // the card is clear of the insets

    // The insets read left, right, top, bottom. With 60 on the left and 30 on top, Kept moves from
    // (10, 590) to (70, 560). Nested ends at the same place, since its panel already took the
    // inset; taking it twice would give 130. OnCard stays, its card starting at x 300.
    const struct {
        const char* label;
        screen::Insets insets;
        glm::vec2 kept, free, nested, sliding, onCard;  // top-left corners on screen
    } cases[] = {
        {"no insets", {}, {10, 590}, {10, 590}, {10, 590}, {-490, 590}, {310, 340}},
        {"a notch on the left, a bar on top", {60, 0, 30, 0}, {70, 560}, {10, 590}, {70, 560}, {-430, 560}, {310, 340}},
        {"a notch on the right", {0, 60, 0, 0}, {10, 590}, {10, 590}, {10, 590}, {-490, 590}, {310, 340}},
    };
    for (const auto& c : cases) {
        screen::SetSafeInsets(c.insets);
        for (auto [rt, expected] : {std::pair{kept, c.kept}, std::pair{free, c.free}, std::pair{nested, c.nested},
                                    std::pair{sliding, c.sliding}, std::pair{onCard, c.onCard}}) {
            // Expected points are top-left corners, so x is compared with the rectangle's min and
            // y with its max.
            const Rect r = rt->ScreenRect();
            EXPECT_NEAR(r.min.x, expected.x, 1e-3f) << c.label << ": " << rt->gameObject().name;
            EXPECT_NEAR(r.max().y, expected.y, 1e-3f) << c.label << ": " << rt->gameObject().name;
        }
        // The kept layout follows the insets alone: a finger finds the box where it is drawn.
        EXPECT_EQ(events.Raycast(world, c.nested + glm::vec2(99, -1)), &nested->gameObject()) << c.label;
    }
    // The insets belong to the screen, not to this test's world, so they are put back to zero for
    // whatever runs next.
    screen::SetSafeInsets({});
}

TEST_F(LayoutTest, AHiddenElementOfAWorldCanvasIsFoundWhereItWillShow) {
    // A 200 x 100 canvas, 0.01 world units per canvas unit, its centre at (3, 0, 10).
    Canvas* map = MakeCanvas("Map", 0);
    map->renderMode = CanvasRenderMode::WorldSpace;
    map->GetComponent<RectTransform>()->sizeDelta = {200, 100};
    map->transform().localPosition = {3, 0, 10};
    map->transform().localScale = glm::vec3(0.01f);
    GameObject& hidden = world.CreateObject("Hidden", &map->gameObject());
    // Switched off before Level is made under it, so Level's place is asked for while it is
    // hidden.
    hidden.SetActive(false);
    GameObject& level = Box(hidden, "Level", {50, -20}, {40, 40})->gameObject();

    // The pivot is found without activating anything: 3 + 50 * 0.01 = 3.5 and -20 * 0.01 = -0.2.
    // Once shown, the laid-out Transform must agree with it.
    const glm::vec3 found = ui::WorldPivotOf(level);
    EXPECT_NEAR(found.x, 3.5f, 1e-4f);
    EXPECT_NEAR(found.y, -0.2f, 1e-4f);
    EXPECT_NEAR(found.z, 10.0f, 1e-4f);
    hidden.SetActive(true);
    ui::UpdateLayout(world);
    const glm::vec3 shown = level.transform().position();
    EXPECT_NEAR(shown.x, found.x, 1e-4f);
    EXPECT_NEAR(shown.y, found.y, 1e-4f);
}

TEST_F(LayoutTest, GridPlacesChildrenInRowsFromTheStartCorner) {
    RectTransform* panel = Box(canvas->gameObject(), "Grid", {0, 0}, {400, 400});  // top-left at (200, 500)
    auto* grid = panel->gameObject().AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 20};
    grid->padding = {5, 0, 8, 0};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 2;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Box(panel->gameObject(), "Cell" + std::to_string(i), {0, 0}, {1, 1}));
    // The corner cases rely on this: four cells make two rows, while a fifth would add a third row
    // and push the LowerLeft first cell down to y 302.
    cells[4]->gameObject().SetActive(false);  // inactive children take no cell

    // Padding of 5 on the left and 8 on top puts the first cell at x 205 and y 500 - 8 - 50 = 442.
    // The fourth is one step of 110 right and 70 down, at (315, 372). Another start corner only
    // changes the filling order within that same block: UpperRight starts at 315, not at the
    // panel's right edge.
    const struct {
        GridCorner corner;
        glm::vec2 first, last;  // screen min of cells 0 and 3
    } cases[] = {
        {GridCorner::UpperLeft, {205, 442}, {315, 372}},
        {GridCorner::UpperRight, {315, 442}, {205, 372}},
        {GridCorner::LowerLeft, {205, 372}, {315, 442}},
    };
    for (const auto& c : cases) {
        grid->startCorner = c.corner;
        ui::UpdateLayout(world);
        // The cells were made 1x1, so a size of 100x50 shows that the grid sets the size as well
        // as the place.
        ExpectRect(cells[0]->ScreenRect(), c.first, {100, 50}, "first cell");
        ExpectRect(cells[3]->ScreenRect(), c.last, {100, 50}, "fourth cell");
    }
}

}  // namespace
}  // namespace gf::test
