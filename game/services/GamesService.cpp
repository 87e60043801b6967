/*
 * Passes the static calls to one function-local slot, built on first use. Live returns null when
 * no manager is on offer, while Get then returns a shared null manager, so its callers need no
 * null test.
 */
#include "game/services/GamesService.h"

#include "game/services/ServiceSlot.h"

namespace glassfire {
namespace {

ServiceSlot<GamesService>& Slot() {
    static ServiceSlot<GamesService> slot;
    return slot;
}

}  // namespace

GamesService* GamesService::Live() { return Slot().live(); }

GamesService& GamesService::Get() {
    static NullGamesService none;
    GamesService* live = Live();
    return live ? *live : none;
}

void GamesService::Provide(GamesService* service, const gf::Object* owner) { Slot().Provide(service, owner); }

void GamesService::Withdraw(const GamesService* service) { Slot().Withdraw(service); }

}  // namespace glassfire
