/*
 * Builds a world whose analytics, crash, ad and remote back ends record calls or answer from a
 * script. SetUp gives each back end to the world's ServiceBackends and keeps a raw pointer,
 * through which a test sets answers and reads the recorded calls. The ad network and the remote
 * source keep the dispatcher and callbacks handed to them, and Fire and Complete post those on
 * demand. A test therefore has to run frames after either call before it sees the effect.
 */
#include "tests/services/BackendsFixture.h"

#include <fstream>

#include <fmt/format.h>

#include "engine/core/Dispatcher.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "game/services/Register.h"

namespace glassfire::test {

void RecordingSink::CheckDependencies(CheckDone done) {
    // Recorded before the answer, because done runs inside this call and whatever it triggers on
    // the sink must land after "check".
    calls.push_back("check");
    done(status);
}

void RecordingSink::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    // Thrown before anything is recorded, so calls holds only what the sink accepted.
    if (failing) throw std::runtime_error("sink down");
    std::string line = "event " + name;
    for (const AnalyticsParameter& p : parameters) {
        // Text is written as it is and a number gets a '#', so a test can tell them apart: the
        // string "1.5" gives a=1.5, the double 1.5 gives a=#1.5.
        if (const auto* text = std::get_if<std::string>(&p.value)) line += " " + p.name + "=" + *text;
        else line += fmt::format(" {}=#{}", p.name, std::get<double>(p.value));
    }
    calls.push_back(line);
}

void RecordingSink::SetUserProperty(const std::string& name, const std::string& value) {
    if (failing) throw std::runtime_error("sink down");
    calls.push_back("property " + name + "=" + value);
}

void RecordingCrashReporter::SetCustomKey(const std::string& name, const std::string& value) {
    if (name.empty()) throw std::invalid_argument("empty key");
    calls.push_back("key " + name + "=" + value);
}

void ScriptedAdNetwork::ShowInterstitial(const std::string& placement) {
    if (throwOnShow) throw std::runtime_error("show failed");
    calls.push_back("ShowInterstitial " + placement);
    // Showing uses the interstitial up; a test that wants another sets the flag again. A failed
    // show leaves it as it was.
    interstitialReady = false;
}

void ScriptedAdNetwork::ShowRewardedVideo() {
    if (throwOnShow) throw std::runtime_error("show failed");
    calls.push_back("ShowRewardedVideo");
}

void ScriptedAdNetwork::Fire(std::function<void()> AdNotifications::*which) {
    std::function<void()> handler = notify_.*which;
    // ASSERT_TRUE returns from Fire only; the calling test goes on, marked as failed.
    ASSERT_TRUE(dispatcher_ && handler) << "the manager listens through the dispatcher";
    dispatcher_->Post(handler);
}

void ScriptedRemoteSource::Fetch(gf::Dispatcher& mainThread, Done done) {
    ++fetches;
    // Only the latest request is kept; a second Fetch replaces the callback of the first.
    dispatcher_ = &mainThread;
    done_ = std::move(done);
}

void ScriptedRemoteSource::Complete(RemoteFetch fetch) {
    ASSERT_TRUE(dispatcher_ && done_) << "no fetch was asked for";
    // done_ is copied, not moved, so a test may complete the same fetch more than once.
    dispatcher_->Post([done = done_, fetch = std::move(fetch)] { done(fetch); });
}

void BackendsTest::SetUp() {
    gf::log::SetEcho(false);
    RegisterServiceTypes();
    auto store = std::make_unique<gf::MemoryPreferences>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty; the back ends
    // below do the same.
    prefs_ = store.get();
    gf::Preferences::SetInstance(std::move(store));
    world_ = std::make_unique<gf::World>();
    ServiceBackends& backends = ServiceBackends::Of(*world_);
    auto recordingSink = std::make_unique<RecordingSink>();
    sink = recordingSink.get();
    backends.analytics = std::move(recordingSink);
    auto recordingCrashes = std::make_unique<RecordingCrashReporter>();
    crashes = recordingCrashes.get();
    backends.crashes = std::move(recordingCrashes);
    auto scriptedNetwork = std::make_unique<ScriptedAdNetwork>();
    network = scriptedNetwork.get();
    backends.ads = std::move(scriptedNetwork);
    auto scriptedRemote = std::make_unique<ScriptedRemoteSource>();
    remote = scriptedRemote.get();
    backends.remote = std::move(scriptedRemote);
}

void BackendsTest::TearDown() {
    // The world goes first, while the assets and preferences still exist. From here the raw back
    // end pointers dangle until the next SetUp.
    world_.reset();
    gf::AssetDatabase::Instance().Clear();
    gf::Preferences::SetInstance(std::make_unique<gf::MemoryPreferences>());
}

void BackendsTest::AddScene(const std::string& sceneJson) {
    const gf::SceneLoadResult result = world_->AddSceneJson(gf::Json::parse(sceneJson), "test scene");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

void BackendsTest::Run(double seconds) {
    // The small margin keeps rounding in the summed frame times from adding a frame: 0.5 s at 0.05
    // s gives 10 frames. Zero seconds gives none.
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) world_->Frame(kFrame);
}

std::vector<gf::Json> ReadJsonLines(const std::string& path) {
    // A missing file gives an empty list. A line that is not JSON becomes a discarded value rather
    // than an exception, so it still counts in the size.
    std::vector<gf::Json> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) lines.push_back(gf::Json::parse(line, nullptr, false));
    return lines;
}

}  // namespace glassfire::test
