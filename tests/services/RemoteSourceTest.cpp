// The desktop remote source: documents from a file and from an HTTP server that the test
// starts on 127.0.0.1 (good, slow, oversized, malformed, a redirect loop, missing), each
// completing on the main thread; and the kept fetch, written whole and read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Dispatcher.h"
#include "game/services/remote/DesktopRemoteSource.h"
#include "game/services/remote/RemoteSettings.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {
namespace {

const std::vector<std::string> kKeys(kRemoteKeys.begin(), kRemoteKeys.end());

// Fetches from `where` and waits (real time) for the answer through the dispatcher.
RemoteFetch FetchFrom(const std::string& where, const gf::test::TempDir& dir) {
    DesktopRemoteSource source(where, dir.File("kept.json"), kKeys);
    gf::Dispatcher dispatcher;
    std::optional<RemoteFetch> got;
    source.Fetch(dispatcher, [&](RemoteFetch f) { got = std::move(f); });
    for (int i = 0; i < 300 && !got; ++i) {
        usleep(50 * 1000);
        dispatcher.Drain();
    }
    EXPECT_TRUE(got) << where << " never answered";
    return got.value_or(RemoteFetch{});
}

// The python server of remote_server.py, for one test; it prints its port and ends
// when its input closes.
class RemoteServer {
public:
    RemoteServer() : server_({"python3", REMOTE_SERVER_SCRIPT}) {
        if (std::optional<std::string> line = server_.ReadLine()) port_ = std::atoi(line->c_str());
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    bool up() const { return port_ > 0; }

private:
    gf::test::ChildProcess server_;
    int port_ = 0;
};

TEST(RemoteSourceTest, DocumentsComeFromAFileAndAMissingOrBadOneFails) {
    gf::test::TempDir dir;
    std::ofstream(dir.File("remote.json")) << R"({"AdsWinControl": "{\"IntProperties\": []}", "Other": "ignored", "rateControl": 3})";
    RemoteFetch good = FetchFrom(dir.File("remote.json"), dir);
    EXPECT_EQ(good.status, RemoteFetch::Status::Success);
    EXPECT_EQ(good.values, (RemoteValues{{"AdsWinControl", R"({"IntProperties": []})"}}));
    EXPECT_EQ(good.problems.size(), 1u) << "rateControl is not a document text";

    EXPECT_EQ(FetchFrom(dir.File("none.json"), dir).status, RemoteFetch::Status::Failure);
    std::ofstream(dir.File("big.json")) << std::string(kMaxBodyBytes + 1, ' ');
    EXPECT_EQ(FetchFrom(dir.File("big.json"), dir).status, RemoteFetch::Status::Failure);
    EXPECT_EQ(FetchFrom("ftp://example.org/remote.json", dir).status, RemoteFetch::Status::Failure);
}

TEST(RemoteSourceTest, DocumentsComeOverHttpWithinTheirLimits) {
    RemoteServer server;
    ASSERT_TRUE(server.up()) << "python3 could not start the test server";
    gf::test::TempDir dir;
    RemoteFetch good = FetchFrom(server.Url("/good"), dir);
    EXPECT_EQ(good.status, RemoteFetch::Status::Success);
    EXPECT_EQ(good.values.count("AdsWinControl"), 1u);

    struct Case {
        const char* path;
        const char* reason;  // part of the failure's reason
    };
    const Case failures[] = {{"/big", "over"}, {"/bad", "not a JSON object"}, {"/loop", "edirect"}, {"/missing", "404"},
                             {"/slow", "timed out"}};
    for (const Case& c : failures) {
        RemoteFetch f = FetchFrom(server.Url(c.path), dir);
        EXPECT_EQ(f.status, RemoteFetch::Status::Failure) << c.path;
        EXPECT_NE(f.reason.find(c.reason), std::string::npos) << c.path << ": " << f.reason;
    }
}

TEST(RemoteSourceTest, TheKeptFetchIsWrittenWholeAndReadBack) {
    gf::test::TempDir dir;
    DesktopRemoteSource source(dir.File("remote.json"), dir.File("kept.json"), kKeys);
    EXPECT_TRUE(source.Kept().empty());
    const RemoteValues values = {{"AdsFailControl", R"({"IntProperties": [{"_KeyString": "Ad_launchtime", "_intValue": "3"}]})"}};
    source.Keep(values);
    EXPECT_EQ(source.Kept(), values);
    EXPECT_FALSE(std::ifstream(dir.File("kept.json.tmp"))) << "no temporary left behind";
    std::ofstream(dir.File("kept.json")) << "{tampered";
    EXPECT_TRUE(source.Kept().empty());
}

}  // namespace
}  // namespace glassfire::test
