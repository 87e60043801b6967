#include "engine/platform/Preferences.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"

namespace gf {
namespace {

std::unique_ptr<Preferences>& Slot() {
    // The log is set up first so that it is torn down after the store: a file store
    // flushes, and may log, when it is destroyed at exit.
    [[maybe_unused]] static const std::size_t logReady = log::Mark();
    static std::unique_ptr<Preferences> store = std::make_unique<MemoryPreferences>();
    return store;
}

}  // namespace

Preferences& Preferences::Instance() { return *Slot(); }

void Preferences::SetInstance(std::unique_ptr<Preferences> store) {
    if (!store) {
        log::Error("Preferences::SetInstance got no store; using an empty in-memory one");
        store = std::make_unique<MemoryPreferences>();
    }
    // The old store is destroyed (and flushed) only once the new one is in place.
    std::unique_ptr<Preferences> old = std::exchange(Slot(), std::move(store));
}

}  // namespace gf
