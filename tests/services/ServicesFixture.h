#pragma once
// A world with the service components registered, an in-memory preferences store and
// recording back ends in place of the desktop ones; a temporary data folder for tests of
// the files the desktop back ends write.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/World.h"
#include "game/services/ServiceBackends.h"
#include "tests/support/TempDir.h"

namespace glassfire::test {

// Records each call as a line ("event name a=1", "property name=value", "collect on");
// throws from LogEvent/SetUserProperty while `failing` is set.
class RecordingSink final : public AnalyticsSink {
public:
    std::vector<std::string> calls;
    int status = 0;  // the dependency check's answer
    bool failing = false;

    void CheckDependencies(CheckDone done) override;
    std::string StatusName(int s) const override { return "status " + std::to_string(s); }
    void SetCollectionEnabled(bool enabled) override { calls.push_back(enabled ? "collect on" : "collect off"); }
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
};

class RecordingCrashReporter final : public CrashReporter {
public:
    std::vector<std::string> calls;  // "collect on", "exception type: what", "user id", "key name=value"

    void SetCollectionEnabled(bool enabled) override { calls.push_back(enabled ? "collect on" : "collect off"); }
    void ReportException(const std::string& type, const std::string& what) override {
        calls.push_back("exception " + type + ": " + what);
    }
    void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
    void SetCustomKey(const std::string& name, const std::string& value) override;
};

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    void AddScene(const std::string& sceneJson);
    // seconds / kFrame frames.
    void Run(double seconds);
    gf::World& world() { return *world_; }
    gf::MemoryPreferences& prefs() { return *prefs_; }

    static constexpr float kFrame = 0.05f;  // seconds

    RecordingSink* sink = nullptr;          // owned by the world's back ends
    RecordingCrashReporter* crashes = nullptr;
    gf::test::TempDir dir;

private:
    std::unique_ptr<gf::World> world_;
    gf::MemoryPreferences* prefs_ = nullptr;
};

// Every line of a JSON-lines file, parsed.
std::vector<gf::Json> ReadJsonLines(const std::string& path);

}  // namespace glassfire::test
