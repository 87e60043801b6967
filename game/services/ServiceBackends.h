#pragma once
// The outside services' back ends for this run, owned by the world: the desktop ones that
// the game installs (InstallServices), or the doubles a test puts in. The service
// components find them here when they are created; a missing one is logged and that
// service stays silent.
#include <memory>

#include "engine/scene/System.h"
#include "engine/scene/World.h"
#include "game/services/ads/AdNetwork.h"
#include "game/services/analytics/AnalyticsSink.h"
#include "game/services/remote/RemoteSource.h"

namespace glassfire {

class ServiceBackends final : public gf::System {
public:
    std::unique_ptr<AnalyticsSink> analytics;
    std::unique_ptr<CrashReporter> crashes;
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<RemoteSource> remote;

    void OnFrameStart(gf::World&) override {
        if (ads) ads->OnFrame();
    }

    // The world's back ends; installs an empty set when there are none yet.
    static ServiceBackends& Of(gf::World& world);
};

inline ServiceBackends& ServiceBackends::Of(gf::World& world) {
    if (ServiceBackends* found = world.GetSystem<ServiceBackends>()) return *found;
    return world.AddSystem<ServiceBackends>();
}

}  // namespace glassfire
