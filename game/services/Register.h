#pragma once
// The service components and their back ends: RegisterServiceTypes adds the components
// (safe to call twice); InstallServices builds this run's desktop back ends from the
// command line, in the data folder; ServiceFlags are the command-line flags they read.
#include "engine/platform/CommandLine.h"
#include "engine/platform/EngineOptions.h"

namespace gf {
class World;
}

namespace glassfire {

void RegisterServiceTypes();
void InstallServices(gf::World& world, const gf::EngineOptions& options);
// --ads, --cloud-dir and --remote-config.
gf::CommandLineFlags ServiceFlags();

}  // namespace glassfire
