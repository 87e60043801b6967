#include "game/services/Register.h"

#include <filesystem>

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
#include "game/services/analytics/CrashLog.h"
#include "game/services/analytics/EventLogSink.h"
#include "game/services/analytics/FirebaseEvents.h"

namespace glassfire {
namespace {

std::string InDataDir(const char* file) { return (std::filesystem::path(gf::paths::DataDir()) / file).string(); }

}  // namespace

void RegisterServiceTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    registry.Add<FirebaseEvents>("FirebaseEvents");
    registry.Add<PGGC_Manager>("PGGC_Manager");
    registry.Add<AccountDialog>("AccountDialog");
    registry.Add<AchievementToast>("AchievementToast");
    registry.Add<AchievementList>("AchievementList");
    registry.Add<DailyRewards>("DailyRewards");
    registry.Add<DailyRewardsInterface>("DailyRewardsInterface");
    registry.Add<DailyRewardUI>("DailyRewardUI");
    registry.Add<ComebackReminder>("ComebackReminder");
}

void InstallServices(gf::World& world, const gf::EngineOptions& options) {
    ServiceBackends& backends = ServiceBackends::Of(world);
    auto events = std::make_shared<EventLog>(InDataDir("analytics.jsonl"));
    backends.analytics = std::make_unique<EventLogSink>(events);
    backends.crashes = std::make_unique<CrashLog>(events, InDataDir("crashes.jsonl"), InDataDir("crash-pending.jsonl"));
    UseCloudFolderOf(options.gameArgs);
}

}  // namespace glassfire
