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

// An ad network whose readiness and connection the test sets; records each call ("LoadInterstitial",
// "ShowInterstitial exitAd", "DisplayBanner"); Fire posts a notification as a network does.
class ScriptedAdNetwork final : public AdNetwork {
public:
    std::vector<std::string> calls;
    bool reachable = true;
    bool interstitialReady = false;
    bool videoReady = true;
    bool throwOnShow = false;

    void Init(const std::string&) override { calls.push_back("Init"); }
    void ValidateIntegration() override {}
    void EnableClientCallbacks(gf::Dispatcher& mainThread) override { dispatcher_ = &mainThread; }
    void SetNotifications(AdNotifications notifications) override { notify_ = std::move(notifications); }
    bool NetworkReachable() override { return reachable; }
    void LoadBanner() override { calls.push_back("LoadBanner"); }
    void DisplayBanner() override { calls.push_back("DisplayBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void DestroyBanner() override { calls.push_back("DestroyBanner"); }
    void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
    bool IsInterstitialReady() override { return interstitialReady; }
    void ShowInterstitial(const std::string& placement) override;
    bool IsRewardedVideoAvailable() override { return videoReady; }
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "Pause" : "Resume"); }

    // Posts a notification through the dispatcher; it arrives with the next frame.
    void Fire(std::function<void()> AdNotifications::*which);

private:
    gf::Dispatcher* dispatcher_ = nullptr;
    AdNotifications notify_;
};

// A remote source whose fetch completes when the test says, with the values it gives.
class ScriptedRemoteSource final : public RemoteSource {
public:
    RemoteValues kept;
    int fetches = 0;

    void Fetch(gf::Dispatcher& mainThread, Done done) override;
    RemoteValues Kept() override { return kept; }
    void Keep(const RemoteValues& values) override { kept = values; }
    // Completes the fetch asked for last; it arrives with the next frame.
    void Complete(RemoteFetch fetch);

private:
    gf::Dispatcher* dispatcher_ = nullptr;
    Done done_;
};

class BackendsTest : public ::testing::Test {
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
    ScriptedAdNetwork* network = nullptr;
    ScriptedRemoteSource* remote = nullptr;
    gf::test::TempDir dir;

private:
    std::unique_ptr<gf::World> world_;
    gf::MemoryPreferences* prefs_ = nullptr;
};

// Every line of a JSON-lines file, parsed.
std::vector<gf::Json> ReadJsonLines(const std::string& path);

}  // namespace glassfire::test
