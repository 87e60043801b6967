/*
 * Sets up a world with a driver on top and passes each command to that driver. The order of setup
 * matters: screen and preferences are ready before any module installs, and all types are
 * registered before the first install. Screen and preferences are shared by the whole process, so
 * sessions should follow one another, not overlap.
 */
#include "engine/platform/DriverSession.h"

#include <filesystem>

#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "engine/core/Screen.h"
#include "engine/platform/internal/PreferencesSystem.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/World.h"

namespace gf {

DriverSession::DriverSession(const DriverSessionSetup& setup) : world_(std::make_unique<World>()) {
    const EngineOptions& options = setup.options;
    screen::SetSize(options.width, options.height);
    screen::SetSafeInsets(options.safeInsets);
    if (!options.dataDir.empty()) {
        paths::SetDataDir(options.dataDir);
        InstallPreferences(*world_, (std::filesystem::path(options.dataDir) / "prefs.json").string());
    } else {
        Preferences::SetInstance(std::make_unique<MemoryPreferences>());
    }
    for (const EngineModule& m : setup.modules)
        if (m.registerTypes) m.registerTypes();
    for (const EngineModule& m : setup.modules)
        if (m.install) m.install(*world_, options);
    world_->SetBuildList(setup.buildList);
    driver_ = std::make_unique<Driver>(*world_, options.fixedDt > 0.0 ? float(options.fixedDt) : 1.0f / 60.0f);
}

DriverSession::~DriverSession() {
    // The driver was built on the world, so it goes first. The world goes before the flush, so
    // preferences set during its teardown are still written.
    driver_.reset();
    world_.reset();
    // The session's folder is often a temporary one about to go: write now, then let go.
    Preferences::Instance().Flush();
    Preferences::SetInstance(std::make_unique<MemoryPreferences>());
}

Json DriverSession::Execute(const Json& command) { return driver_->Execute(command); }

std::string DriverSession::ExecuteLine(std::string_view line) { return driver_->ExecuteLine(line); }

}  // namespace gf
