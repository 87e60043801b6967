/*
 * Registers the service components by name, builds the desktop back ends for a world and declares
 * the command-line flags that steer them. InstallServices puts the analytics, crash, ad and remote
 * back ends into the world's ServiceBackends, while the cloud folder is set through a separate
 * call. The flag names are spelled out both where they are declared and where they are read, so
 * the two places must agree.
 */
#include "game/services/Register.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/scene/Registry.h"
#include "game/services/AccountDialog.h"
#include "game/services/AchievementList.h"
#include "game/services/AchievementToast.h"
#include "game/services/ComebackReminder.h"
#include "game/services/DailyRewardUI.h"
#include "game/services/DailyRewards.h"
#include "game/services/DailyRewardsInterface.h"
#include "game/services/DesktopGamesPlatform.h"
#include "game/services/PGGC_Manager.h"
#include "game/services/ServiceBackends.h"
#include "game/services/ads/AdsManager_Mediation.h"
#include "game/services/ads/TestAdNetwork.h"
#include "game/services/ads/TestAdScreen.h"
#include "game/services/analytics/CrashLog.h"
#include "game/services/analytics/EventLogSink.h"
#include "game/services/analytics/FirebaseEvents.h"
#include "game/services/remote/DesktopRemoteSource.h"
#include "game/services/remote/FirebaseRemoteConfiguration.h"
#include "game/services/remote/RemoteSettings.h"

namespace glassfire {
namespace {

// Only joins the path; it neither creates the file nor checks that it exists.
std::string InDataDir(const char* file) { return (std::filesystem::path(gf::paths::DataDir()) / file).string(); }

// A missing flag and a text that does not parse both give Fill. The check in ServiceFlags is what
// produces a message for a bad value.
TestAdMode AdMode(const gf::EngineOptions& options) {
    const std::optional<std::string> text = options.GameFlag("--ads");
    return text ? ParseTestAdMode(*text).value_or(TestAdMode::Fill) : TestAdMode::Fill;
}

}  // namespace

void RegisterServiceTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    // The names are plain text and do not follow when a class is renamed.
    registry.Add<FirebaseEvents>("FirebaseEvents");
    registry.Add<PGGC_Manager>("PGGC_Manager");
    registry.Add<AccountDialog>("AccountDialog");
    registry.Add<AchievementToast>("AchievementToast");
    registry.Add<AchievementList>("AchievementList");
    registry.Add<DailyRewards>("DailyRewards");
    registry.Add<DailyRewardsInterface>("DailyRewardsInterface");
    registry.Add<DailyRewardUI>("DailyRewardUI");
    registry.Add<ComebackReminder>("ComebackReminder");
    registry.Add<AdsManager_Mediation>("AdsManager_Mediation");
    registry.Add<FirebaseRemoteConfiguration>("FirebaseRemoteConfiguration");
    registry.Add<TestAdScreen>("TestAdScreen");
}

void InstallServices(gf::World& world, const gf::EngineOptions& options) {
    ServiceBackends& backends = ServiceBackends::Of(world);
    // One event log is handed to both the analytics sink and the crash log, so it has to be built
    // before either of them.
    auto events = std::make_shared<EventLog>(InDataDir("analytics.jsonl"));
    // The back ends are held by unique_ptr: assigning a new one destroys whatever the same field
    // held before.
    backends.analytics = std::make_unique<EventLogSink>(events);
    backends.crashes = std::make_unique<CrashLog>(events, InDataDir("crashes.jsonl"), InDataDir("crash-pending.jsonl"));
    UseCloudFolder(options.GameFlag("--cloud-dir").value_or(""));
    backends.ads = std::make_unique<TestAdNetwork>(world, AdMode(options));
    // Only the default name is placed in the data folder. A value from the flag is passed on
    // unchanged, since it may be a path or a URL; the "remote_config.last.json" file stays in the
    // data folder either way.
    const std::string remote = options.GameFlag("--remote-config").value_or(InDataDir("remote_config.json"));
    backends.remote = std::make_unique<DesktopRemoteSource>(remote, InDataDir("remote_config.last.json"),
                                                            std::vector<std::string>(kRemoteKeys.begin(), kRemoteKeys.end()));
}

gf::CommandLineFlags ServiceFlags() {
    return {
        {"--ads", "test|off|offline",
         "the desktop ad network: test ads drawn by the game (default), no fill, or no connection",
         [](const std::string& v) -> std::optional<std::string> {
             // No value means the text is accepted; otherwise the returned sentence is the
             // complaint. The test shares ParseTestAdMode with AdMode, so a new mode is accepted
             // in both, but the list of modes in the help and in this message has to be changed by
             // hand.
             if (ParseTestAdMode(v)) return std::nullopt;
             return fmt::format("--ads takes test, off or offline, not '{}'", v);
         }},
        {"--cloud-dir", "DIR", "the games service's desktop cloud (default: cloud/ beside the data folder)", {}},
        {"--remote-config", "PATH|URL",
         "where the remote settings come from (default: remote_config.json in the data folder)", {}},
    };
}

}  // namespace glassfire
