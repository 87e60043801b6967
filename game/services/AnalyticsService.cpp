/*
 * Keeps the live analytics sender in one slot and builds the texts of level and funnel events. Get
 * can be called without a test, since a shared null sender answers while the slot is empty.
 */
#include "game/services/AnalyticsService.h"

#include <fmt/format.h>

#include "game/services/ServiceSlot.h"

namespace glassfire {
namespace {

ServiceSlot<AnalyticsService>& Slot() {
    static ServiceSlot<AnalyticsService> slot;
    return slot;
}

}  // namespace

AnalyticsService* AnalyticsService::Live() { return Slot().live(); }

AnalyticsService& AnalyticsService::Get() {
    static NullAnalyticsService none;
    // Read once, so that the test and the dereference below use the same pointer.
    AnalyticsService* live = Live();
    return live ? *live : none;
}

void AnalyticsService::Provide(AnalyticsService* service, const gf::Object* owner) { Slot().Provide(service, owner); }

void AnalyticsService::Withdraw(const AnalyticsService* service) { Slot().Withdraw(service); }

std::string LevelValue(int levelNumber) { return fmt::format("Level_{}", levelNumber); }

void LogFunnel(AnalyticsService& analytics, int sceneBuildIndex, const std::string& word) {
    analytics.LogFirebaseEvent("Funnel_" + word, fmt::format("Scene{}", sceneBuildIndex), word);
}

}  // namespace glassfire
