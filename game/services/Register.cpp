#include "game/services/Register.h"

#include <filesystem>

#include "engine/core/Paths.h"
#include "engine/scene/Registry.h"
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
}

void InstallServices(gf::World& world, const gf::EngineOptions&) {
    ServiceBackends& backends = ServiceBackends::Of(world);
    auto events = std::make_shared<EventLog>(InDataDir("analytics.jsonl"));
    backends.analytics = std::make_unique<EventLogSink>(events);
    backends.crashes = std::make_unique<CrashLog>(events, InDataDir("crashes.jsonl"), InDataDir("crash-pending.jsonl"));
}

}  // namespace glassfire
