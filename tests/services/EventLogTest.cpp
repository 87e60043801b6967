// The desktop event log: one JSON object a line in field order with numbers kept as
// numbers, sequence numbers across lines, and the kept previous file past 1 MiB.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/services/analytics/EventLog.h"
#include "game/services/analytics/EventLogSink.h"
#include "tests/services/BackendsFixture.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

TEST(EventLogTest, WritesOneOrderedObjectALineWithNumbersAsNumbers) {
    gf::test::TempDir dir;
    auto log = std::make_shared<EventLog>(dir.File("analytics.jsonl"));
    EventLogSink sink(log);
    int status = -1;
    // The callback has run by the time the call returns; the initial -1 would show if it had not.
    sink.CheckDependencies([&](int s) { status = s; });
    EXPECT_EQ(status, EventLogSink::kAvailable);
    sink.LogEvent("gun_selected", {{"gunname", 3.0}});
    sink.LogEvent("Funnel_LevelBtn", {{"Scene2", std::string("LevelBtn")}});
    sink.SetUserProperty("star_count", "7");
    sink.SetCollectionEnabled(false);
    // Collection is off by now, so this event adds no line and the file ends with three.
    sink.LogEvent("dropped", {});

    // The raw text is checked because parsing would hide the field order and the difference
    // between 3.0 and 3. The time stamp varies, so only its key is compared.
    std::ifstream in(dir.File("analytics.jsonl"));
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.substr(0, 6), R"({"ts":)");
    EXPECT_NE(first.find(R"(,"seq":1,"kind":"event","name":"gun_selected","params":{"gunname":3.0}})"), std::string::npos)
        << first;
    const std::vector<gf::Json> lines = ReadJsonLines(dir.File("analytics.jsonl"));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1]["seq"], 2);
    EXPECT_EQ(lines[1]["params"]["Scene2"], "LevelBtn");
    EXPECT_EQ(lines[2]["kind"], "property");
    EXPECT_EQ(lines[2]["params"]["value"], "7");
}

TEST(EventLogTest, AFullLogIsKeptAsThePreviousOneAndAnUnwritableOneFailsTheCheck) {
    gf::test::TempDir dir;
    const std::string path = dir.File("analytics.jsonl");
    // The temporary stream closes at the end of the statement, so the file is one byte over the
    // limit before the log opens it.
    std::ofstream(path) << std::string(EventLog::kRotateBytes + 1, 'x');
    EventLog log(path);
    EXPECT_TRUE(log.Append("event", "after", {}));
    // The old content moves aside whole, and the new file starts with just the appended line.
    EXPECT_EQ(std::filesystem::file_size(dir.File("analytics.previous.jsonl")), EventLog::kRotateBytes + 1);
    EXPECT_EQ(ReadJsonLines(path).size(), 1u);

    // The parent folders do not exist, so the file cannot be opened. The check reports that, while
    // a later event is lost without an exception.
    auto unwritable = std::make_shared<EventLog>(dir.File("missing/folder/analytics.jsonl"));
    EventLogSink sink(unwritable);
    int status = -1;
    sink.CheckDependencies([&](int s) { status = s; });
    EXPECT_EQ(status, EventLogSink::kLogUnwritable);
    EXPECT_NO_THROW(sink.LogEvent("lost", {}));
}

}  // namespace
}  // namespace glassfire::test
