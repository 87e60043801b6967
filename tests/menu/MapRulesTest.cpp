/*
 * Pins down the arithmetic of the level map with tables of plain values. The list of level records
 * yields the current level and the end of the opened part, and these two numbers then decide how a
 * button looks. The camera's position and the screen's aspect are turned into a section and a view
 * angle. Sections are 12 levels long.
 */
#include <vector>

#include <gtest/gtest.h>

#include "game/menu/MapRules.h"
#include "game/save/AllLevelInfo.h"

namespace glassfire {
namespace {

TEST(MapRules, CloseValueEndsTheSectionAfterTheCurrentLevel) {
    const struct { int x, c; } cases[] = {
        {-2, 0},  {-1, 12}, {0, 12},   {10, 12},  {11, 24},  {22, 24},  {23, 36},
        {190, 192}, {191, 192}, {192, 0}, {1000, 0}, {-100, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(CloseValue(c.x), c.c) << "C(" << c.x << ")";
    // For 11 this is 12 * (12 / 12 + 1) = 24. The loop stops at 190 because at 191 the formula
    // would give 204, while the value stays at 192.
    for (int x = -1; x <= 190; ++x) ASSERT_EQ(CloseValue(x), 12 * ((x + 1) / 12 + 1)) << x;
}

TEST(MapRules, ActiveLevelIsTheRecordBeforeTheFirstLocked) {
    auto records = [](std::initializer_list<bool> locked) {
        std::vector<Level> out;
        for (bool l : locked) out.push_back(Level{0, l, 0});
        return out;
    };
    EXPECT_EQ(ActiveLevelNo(records({false, true, true})), 0);
    EXPECT_EQ(ActiveLevelNo(records({false, false, false, true})), 2);
    // -1 stands for three situations: the first record is locked, none is locked, or there are no
    // records.
    EXPECT_EQ(ActiveLevelNo(records({true, true})), -1);
    EXPECT_EQ(ActiveLevelNo(records({false, false})), -1) << "nothing locked";
    EXPECT_EQ(ActiveLevelNo({}), -1);
}

// Record 11 closes the first section, so having it open already opens the second, which ends at
// 24. When every record is open, the end is that of the last record's own section, so 24 records
// give 24 and not 36.
TEST(MapRules, OpenedPartEndsAfterTheHighestUnlockedLevel) {
    // records: how many; open: the unlocked record indexes (every one when allOpen).
    const struct { const char* what; int records; bool allOpen; std::vector<int> open; int end; } cases[] = {
        {"new record", 24, false, {0}, 12},
        {"last of the first section current", 24, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 24},
        {"opened out of order", 24, false, {0, 1, 15}, 24},
        {"nothing open", 24, false, {}, 12},
        {"everything open", 24, true, {}, 24},
        {"everything open, a section begun", 13, true, {}, 24},
        {"everything open, one level", 1, true, {}, 12},
    };
    for (const auto& c : cases) {
        std::vector<Level> records(std::size_t(c.records), Level{0, !c.allOpen, 0});
        for (int i : c.open) records[std::size_t(i)].isLevelLocked = false;
        EXPECT_EQ(OpenedEnd(records), c.end) << c.what;
    }
}

TEST(MapRules, ButtonAndPathLooks) {
    // A = 0, C = 12: the opened part runs from the current record to 11.
    EXPECT_EQ(LookOfButton(false, 0, 0, 12), ButtonLook::Completed);
    EXPECT_EQ(LookOfButton(true, 0, 0, 12), ButtonLook::LockedOpened);
    EXPECT_EQ(LookOfButton(true, 11, 0, 12), ButtonLook::LockedOpened);
    EXPECT_EQ(LookOfButton(true, 12, 0, 12), ButtonLook::LockedHidden);
    EXPECT_EQ(LookOfButton(true, 3, 5, 12), ButtonLook::LockedHidden) << "locked behind the current level";

    EXPECT_EQ(LookOfPath(0, 1), PathLook::Drawn);
    EXPECT_EQ(LookOfPath(1, 1), PathLook::NextMarker);
    EXPECT_EQ(LookOfPath(2, 1), PathLook::Hidden);
}

TEST(MapRules, SectionInViewTruncatesAndClamps) {
    // A width of 0 cannot be divided by and gives section 0 instead.
    const struct { float x, width; int section; } cases[] = {
        {25, 10, 2}, {-3, 10, 0}, {400, 10, 14}, {9.99f, 10, 0}, {10, 10, 1}, {5, 0, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(SectionInView(c.x, c.width), c.section) << c.x << " / " << c.width;
}

TEST(MapRules, FieldOfViewFollowsTheAspectWithinItsRange) {
    EXPECT_FLOAT_EQ(MapFieldOfView(2.11f), 35.0f);
    EXPECT_FLOAT_EQ(MapFieldOfView(3.0f), 35.0f) << "wider screens keep the base angle";
    // The angle is 35 * 2.11 / aspect, kept between 35 and 40: this aspect gives 38, while 4 / 3
    // would give about 55 and is cut to 40.
    EXPECT_NEAR(MapFieldOfView(2.11f / (38.0f / 35.0f)), 38.0f, 1e-4f);
    EXPECT_FLOAT_EQ(MapFieldOfView(4.0f / 3.0f), 40.0f);
    EXPECT_FLOAT_EQ(MapFieldOfView(0.0f), 35.0f) << "no screen yet";
}

}  // namespace
}  // namespace glassfire
