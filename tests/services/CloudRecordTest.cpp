// What a cloud copy must be before it is taken, the stored moments of the daily reward,
// and the cloud folder's revisions.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/Log.h"
#include "game/services/CloudFolder.h"
#include "game/services/CloudRecordCheck.h"
#include "game/services/RewardTime.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

// Swaps one field's value in the raw text, so a case can hold values a record writer might not
// produce. The key must be present, and its old value must contain no comma or closing brace,
// since the first of these ends it. The new value goes in unquoted; a string brings its own
// quotes.
std::string WithField(std::string text, const std::string& key, const std::string& value) {
    const std::size_t at = text.find("\"" + key + "\":");
    // The 3 covers two quotes and the colon: for coins, 5 + 3 = 8 characters are skipped, which
    // lands on the first character after the colon.
    const std::size_t start = at + key.size() + 3;
    const std::size_t end = text.find_first_of(",}", start);
    return text.replace(start, end - start, value);
}

TEST(CloudRecordCheck, TakesOnlyARecordTheGameCanCarryOnFrom) {
    const std::string good = RecordText(40, 900);
    // One level above the limit, the smallest count that must be refused.
    const std::string levels1001 = RecordText(40, 900, kMaxCloudLevels + 1);
    // The largest int is refused and one below it taken, so an accepted counter can still go up by
    // one without overflow. The UTF-8 and size cases cut the closing brace, append a field and
    // close the object again, so that the added field is what spoils the record.
    const struct {
        const char* name;
        std::string text;
        bool taken;
    } cases[] = {
        {"a record", good, true},
        {"counter at the top of its range", WithField(good, "saveVrNo", std::to_string(std::numeric_limits<int>::max())), false},
        {"counter one below", WithField(good, "saveVrNo", std::to_string(std::numeric_limits<int>::max() - 1)), true},
        {"negative counter", WithField(good, "saveVrNo", "-1"), false},
        {"negative coins", WithField(good, "coins", "-5"), false},
        {"a field of the wrong kind", WithField(good, "coins", "\"many\""), false},
        {"not JSON", "{\"saveVrNo\": 4", false},
        {"not an object", "[1,2,3]", false},
        {"invalid UTF-8", good.substr(0, good.size() - 1) + ",\"x\":\"\xC3\x28\"}", false},
        {"nested too deep", std::string(40, '[') + std::string(40, ']'), false},
        {"over 1 MiB", good.substr(0, good.size() - 1) + ",\"pad\":\"" + std::string(kMaxCloudRecordBytes, 'a') + "\"}", false},
        {"1001 levels", levels1001, false},
    };
    for (const auto& c : cases) {
        const CloudRecordCheck check = CheckCloudRecord(c.text);
        EXPECT_EQ(check.record.has_value(), c.taken) << c.name << ": " << check.problem;
        // A problem text must be there exactly when the record is not, so callers may test either.
        EXPECT_EQ(check.problem.empty(), c.taken) << c.name;
    }
}

TEST(CloudRecordCheck, Utf8) {
    EXPECT_TRUE(IsValidUtf8("plain, caf\xC3\xA9, \xE2\x9C\x93, \xF0\x9F\x8E\xAF"));
    // In order: a lone continuation byte, a lead byte with nothing after it, an overlong form of
    // '/', a surrogate, a value above U+10FFFF, and a three-byte sequence cut short.
    for (const char* bad : {"\x80", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x9C"})
        EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(std::string(bad));
}

TEST(RewardTime, RoundTripKeepsTheInstantAcrossOffsets) {
    using namespace std::chrono;
    // 1234567 us is 1.234567 s, so second 15 becomes 16.234567, printed below with seven fraction
    // digits as 16.2345670.
    const RewardInstant t = sys_days(2026y / December / 24) + 9h + 30min + 15s + 1234567us;
    EXPECT_EQ(FormatRoundTrip(t, 3600), "2026-12-24T10:30:16.2345670+01:00");
    // The offset is in seconds and shifts the printed clock, not the instant: 09:30 less 5 h 30
    // min is 04:00.
    EXPECT_EQ(FormatRoundTrip(t, -5 * 3600 - 1800), "2026-12-24T04:00:16.2345670-05:30");
    for (int offset : {0, 3600, 7200, -28800, 19800}) EXPECT_EQ(ParseRoundTrip(FormatRoundTrip(t, offset)), t) << offset;
    EXPECT_EQ(ParseRoundTrip("2026-12-24T09:30:15Z"), sys_days(2026y / December / 24) + 9h + 30min + 15s);
    // Among these are a time without an offset, a day that February lacks, eight fraction digits
    // where seven is the most, a one-digit offset hour and trailing text.
    for (const char* bad : {"", "yesterday", "2026-12-24", "2026-12-24T09:30:15", "2026-02-30T09:30:15Z",
                            "2026-12-24T25:00:00Z", "2026-12-24T09:30:15.12345678Z", "2026-12-24T09:30:15+1:00",
                            "2026-12-24T09:30:15Zjunk"})
        EXPECT_FALSE(ParseRoundTrip(bad).has_value()) << bad;
}

TEST(CloudFolder, CommitsInTurnKeepsFiveRevisionsAndRefusesAStaleBase) {
    gf::log::SetEcho(false);
    gf::test::TempDir dir;
    CloudFolder deviceA(dir.path()), deviceB(dir.path());
    EXPECT_EQ(deviceA.Read("Vessamar_Game_data")->revision, 0) << "nothing committed yet";
    // Each commit names the revision it builds on, starting from 0, so commit i produces revision
    // i.
    for (int i = 1; i <= 7; ++i)
        ASSERT_EQ(deviceA.Commit("Vessamar_Game_data", i - 1, RecordText(i)), CloudFolder::CommitOutcome::Committed);
    const std::optional<CloudFolder::Copy> seen = deviceB.Read("Vessamar_Game_data");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->revision, 7);
    EXPECT_EQ(seen->bytes, RecordText(7)) << "exactly the bytes committed";
    int kept = 0;
    // rfind with position 0 matches only at the start of the name, and the comparison adds 1 or 0
    // to the count.
    for (const auto& f : std::filesystem::directory_iterator(dir.path() + "/history")) kept += f.path().filename().string().rfind("Vessamar_Game_data.", 0) == 0;
    EXPECT_EQ(kept, kKeptRevisions);

    // The cloud is at revision 7, so a write based on 5 would drop two revisions its writer never
    // took into account.
    EXPECT_EQ(deviceB.Commit("Vessamar_Game_data", 5, RecordText(99)), CloudFolder::CommitOutcome::Stale);
    EXPECT_EQ(deviceA.Read("Vessamar_Game_data")->bytes, RecordText(7)) << "a stale write changes nothing";
    // A name that leads out of the folder is refused as Failed, not Stale, so it does not look
    // like a conflict to be settled.
    EXPECT_EQ(deviceA.Commit("../escape", 0, "x"), CloudFolder::CommitOutcome::Failed);
}

TEST(CloudFolder, ATornCurrentFileIsReadFromItsRevision) {
    gf::log::SetEcho(false);
    gf::test::TempDir dir;
    CloudFolder folder(dir.path());
    ASSERT_EQ(folder.Commit("Vessamar_Game_data", 0, RecordText(3)), CloudFolder::CommitOutcome::Committed);
    { std::ofstream(dir.File("Vessamar_Game_data")) << "{\"saveVr"; }
    // The current file was cut short while its metadata stayed intact, so the bytes have to come
    // from the copy under history.
    ASSERT_TRUE(folder.Read("Vessamar_Game_data"));
    EXPECT_EQ(folder.Read("Vessamar_Game_data")->bytes, RecordText(3));
    { std::ofstream(dir.File("Vessamar_Game_data.meta.json")) << "not json"; }
    EXPECT_FALSE(folder.Read("Vessamar_Game_data")) << "unreadable, not empty: nothing is compared against it";
}

}  // namespace
}  // namespace glassfire::test
