// The stored text of the saved game: exact form, floats, reading in any key order, and
// what a damaged text reports.
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/save/FloatText.h"
#include "game/save/SavedRecordRepair.h"
#include "game/save/SavedRecordText.h"

namespace glassfire {
namespace {

// Each value is turned into text, checked against the pinned text where there is one, then read
// back by both strtof and the JSON parser. 1/3 needs all eight digits of 0.33333334: the shorter
// 0.3333333 already reads back as a neighbouring float.
TEST(FloatText, IsTheShortestTextThatReadsBackToTheSameFloat) {
    const struct {
        float value;
        const char* text;  // nullptr: only the round trip is checked
    } cases[] = {
        {-7.8f, "-7.8"}, {0.1f, "0.1"}, {1.0f, "1"}, {2.0f, "2"}, {11.0f, "11"}, {0.0f, "0"}, {2.5f, "2.5"},
        {1.0f / 3.0f, "0.33333334"}, {1e-7f, nullptr}, {16777216.0f, nullptr},
        {std::numeric_limits<float>::max(), nullptr}, {std::numeric_limits<float>::min(), nullptr},
        {std::numeric_limits<float>::denorm_min(), nullptr}, {-0.0f, "0"},
    };
    for (const auto& c : cases) {
        const std::string text = FloatText(c.value);
        SCOPED_TRACE(text);
        if (c.text) {
            EXPECT_EQ(text, c.text);
        }
        // Exact comparison on purpose, since a tolerance would hide a lost last digit. Negative
        // zero passes as well: it is written as "0", and 0.0f == -0.0f holds.
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), c.value);
        // The reader goes through the JSON parser's doubles.
        EXPECT_EQ(gf::Json::parse(text).get<float>(), c.value);
    }
}

// JSON has no number for NaN or infinity, so writing either one out would make the whole record
// unreadable. The second argument is the field name that the log message carries.
TEST(FloatText, NonFiniteValuesBecomeZeroWithAnError) {
    gf::log::Capture log;
    EXPECT_EQ(FloatText(std::numeric_limits<float>::quiet_NaN(), "musicValue"), "0");
    EXPECT_EQ(FloatText(std::numeric_limits<float>::infinity(), "musicValue"), "0");
    EXPECT_TRUE(log.Contains("musicValue is", gf::LogLevel::Error));
}

// Values chosen to strain the format: both ends of the 32-bit range, negative numbers, and floats
// with no exact binary form. Volumes, sensitivity, coins and saveVrNo also differ from the
// first-run values, so a reader that dropped one of these keys could not return an equal record.
AllLevelInfo UnusualRecord() {
    AllLevelInfo r;
    r.LevelsData = {{3, false, 1200}, {0, true, 0}, {1, false, std::numeric_limits<std::int32_t>::max()}};
    // More digits than a float holds; the written text is expected to stop at 0.12345679.
    r.musicValue = 0.123456789f;
    r.sfxValue = 0.0f;
    r.sensitivity = 7.3f;
    r.controlType = 1;
    r.RemoveAds = true;
    r.Adsfrequency = -4;
    r.saveVrNo = 31;
    r.selectedGun = 11;
    r.coins = std::numeric_limits<std::int32_t>::min();
    r.maplastposition = {-12.25f, 11.0f, -7.8f};
    r.UnlockedGuns = {1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    return r;
}

TEST(SavedRecordText, WritesCompactKeysInDeclarationOrderAndReadsBackTheSameRecord) {
    const AllLevelInfo r = UnusualRecord();
    const std::string text = WriteSavedRecord(r);
    // The raw strings join into one line without spaces. Renaming a key, moving a field or
    // changing the number format fails here even if reading still works.
    EXPECT_EQ(text,
              R"({"LevelsData":[{"StarCount":3,"isLevelLocked":false,"BestScore":1200},)"
              R"({"StarCount":0,"isLevelLocked":true,"BestScore":0},)"
              R"({"StarCount":1,"isLevelLocked":false,"BestScore":2147483647}],)"
              R"("musicValue":0.12345679,"sfxValue":0,"sensitivity":7.3,"controlType":1,"RemoveAds":true,)"
              R"("Adsfrequency":-4,"saveVrNo":31,"selectedGun":11,"coins":-2147483648,)"
              R"("maplastposition":{"x":-12.25,"y":11,"z":-7.8},"UnlockedGuns":[1,1,0,0,1,0,0,0,0,0,0,1]})");
    const SavedRecordRead read = ReadSavedRecord(text);
    ASSERT_TRUE(read.record);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(*read.record, r);
    // Writing what was read gives the same text again, so repeated loading and saving does not let
    // the floats drift.
    EXPECT_EQ(WriteSavedRecord(*read.record), text);
}

TEST(SavedRecordText, ReadsAnyKeyOrderAndIgnoresUnknownKeys) {
    const AllLevelInfo r = UnusualRecord();
    gf::Json j = gf::Json::parse(WriteSavedRecord(r));
    gf::Json reordered = gf::Json::object();  // sorted keys: not the written order
    for (auto it = j.begin(); it != j.end(); ++it) reordered[it.key()] = it.value();
    // Replaces the first level with the same three values plus an unknown key, so equality with r
    // must still hold. The unknown keys, here and at the top level, must not be listed as problems
    // either.
    reordered["LevelsData"][0] = {{"BestScore", 1200}, {"note", "kept by a later version"}, {"StarCount", 3}, {"isLevelLocked", false}};
    reordered["futureField"] = {{"a", 1}};
    const SavedRecordRead read = ReadSavedRecord(reordered.dump());
    ASSERT_TRUE(read.record);
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(*read.record, r);
}

TEST(SavedRecordText, ReportsEachFaultAndKeepsTheRestOfTheRecord) {
    // 4294967296 is 2 to the power 32: cut to 32 bits without a range check it would quietly
    // become 0 coins. Likewise 1.5 must be reported, not rounded. Only the first three texts yield
    // no record at all; the others give a record and a list of problems.
    const struct {
        const char* what;
        const char* text;
        bool readable;
        const char* problem;
    } cases[] = {
        {"not JSON", R"({"coins":)", false, "not valid JSON"},
        {"empty", "", false, "empty"},
        {"not an object", "[1,2,3]", false, "not an object"},
        {"string coins", R"({"coins":"12"})", true, "coins: expected a 32-bit integer"},
        {"coins beyond 32 bits", R"({"coins":4294967296})", true, "coins: expected a 32-bit integer"},
        {"fractional coins", R"({"coins":1.5})", true, "coins: expected a 32-bit integer"},
        {"levels not a list", R"({"LevelsData":{"StarCount":1}})", true, "LevelsData: expected an array"},
        {"level not an object", R"({"LevelsData":[{"StarCount":1},7]})", true, "LevelsData[1]: expected a level record"},
        {"lock as a number", R"({"LevelsData":[{"isLevelLocked":1}]})", true, "LevelsData[0].isLevelLocked: expected true or false"},
        {"gun entry text", R"({"UnlockedGuns":[1,"x"]})", true, "UnlockedGuns[1]: expected a 32-bit integer"},
        {"map position as array", R"({"maplastposition":[0,11]})", true, "maplastposition: expected"},
        {"missing keys", R"({"LevelsData":[]})", true, "coins: missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SavedRecordRead read = ReadSavedRecord(c.text);
        EXPECT_EQ(bool(read.record), c.readable);
        bool found = false;
        // Searches the whole list for part of a message, because a short text such as
        // {"LevelsData":[]} lacks several keys and its coins entry need not come first.
        for (const std::string& p : read.problems) found = found || p.find(c.problem) != std::string::npos;
        // The check for an empty list comes first because front() on an empty vector is undefined.
        EXPECT_TRUE(found) << (read.problems.empty() ? "no problem reported" : read.problems.front());
    }
    const SavedRecordRead partial = ReadSavedRecord(R"({"coins":"12","saveVrNo":9,"LevelsData":[{"StarCount":2},7]})");
    ASSERT_TRUE(partial.record);
    EXPECT_EQ(partial.record->coins, 0) << "a faulty key takes its first-run value";
    EXPECT_EQ(partial.record->saveVrNo, 9);
    // Stops the test on a wrong size, since the next line indexes the list. Dropping the faulty 7
    // would shift the levels after it to other numbers.
    ASSERT_EQ(partial.record->LevelsData.size(), 2u) << "a faulty level keeps its place";
    EXPECT_EQ(partial.record->LevelsData[0].StarCount, 2);
}

TEST(SavedRecordText, KeysThatAreMissingOrFaultyTakeTheFirstRunValues) {
    // An older or hand-edited record: nothing but its levels, and a volume that is no number.
    const SavedRecordRead read = ReadSavedRecord(R"({"LevelsData":[{"StarCount":1,"isLevelLocked":false}],"sfxValue":"loud"})");
    ASSERT_TRUE(read.record);
    AllLevelInfo expected = FirstRunRecord();
    // Only the levels differ from a first run. The level in the text has no BestScore, which reads
    // as 0.
    expected.LevelsData = {{1, false, 0}};
    EXPECT_EQ(*read.record, expected);
    // The numbers are spelled out because the comparison above takes both sides from the same
    // defaults and would not notice a change to FirstRunRecord itself.
    EXPECT_FLOAT_EQ(read.record->musicValue, 1.0f);
    EXPECT_FLOAT_EQ(read.record->sfxValue, 1.0f);
    EXPECT_FLOAT_EQ(read.record->sensitivity, 2.0f);
    EXPECT_EQ(read.record->saveVrNo, 0) << "a record without its counter is never the newer copy";
}

// A repaired record has exactly 12 gun entries and a selection from 0 to 11. Short lists are
// padded with 0 and long ones cut; an empty list gets its first gun unlocked, while a list that
// starts with 0 keeps that 0. A selection of 12 or -1 falls back to 0.
TEST(SavedRecordRepair, MendsGunsAndSelectionThatWouldIndexOutOfRange) {
    const struct {
        std::vector<std::int32_t> guns;
        std::int32_t selected;
        std::vector<std::int32_t> expectGuns;
        std::int32_t expectSelected;
        // Counts mended fields, not entries: growing five guns to twelve is one repair. {1, 0}
        // with selection -1 needs two, one for the list and one for the selection.
        std::size_t repairs;
    } cases[] = {
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 11, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}, 11, 0},
        {{1, 1, 0, 1, 0}, 3, {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 3, 1},
        {{}, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1},
        {{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 1},
        {{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 1},
        {{1, 0}, -1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 2},
    };
    for (const auto& c : cases) {
        AllLevelInfo r;
        r.UnlockedGuns = c.guns;
        r.selectedGun = c.selected;
        // The repair changes r in place and returns one entry per repair, so it has to run before
        // the two checks below.
        EXPECT_EQ(RepairRecordShape(r).size(), c.repairs);
        EXPECT_EQ(r.UnlockedGuns, c.expectGuns);
        EXPECT_EQ(r.selectedGun, c.expectSelected);
    }
}

}  // namespace
}  // namespace glassfire
