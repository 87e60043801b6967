#pragma once
// The automation driver in-process, for end-to-end tests of any layer: a world with the
// given modules and scenes, driven by the same commands and answers as
// `glassfire --headless --drive`.
//
//   gf::DriverSessionSetup setup;
//   setup.modules = {gf::InputModule()};
//   setup.buildList = {"/abs/path/scene.json"};   // relative paths are under the asset dir
//   gf::DriverSession session(setup);
//   session.Execute({{"op", "load"}, {"scene", 0}});
//   session.Execute({{"op", "step"}, {"frames", 10}});
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/platform/Driver.h"
#include "engine/platform/EngineModule.h"
#include "engine/platform/EngineOptions.h"

namespace gf {

class World;

struct DriverSessionSetup {
    std::vector<EngineModule> modules;     // registered, then installed, in this order
    std::vector<std::string> buildList;    // scene files by build index; nothing is loaded until "load"
    // Headless and driven by default. options.dataDir set: the real preferences store in
    // that folder (prefs.json), as a started game has; empty: an in-memory store.
    // options.fixedDt above 0 is the frame length of "step"/"advance" without "dt" (else 1/60 s).
    EngineOptions options = [] {
        EngineOptions o;
        o.headless = true;
        o.drive = true;
        return o;
    }();
};

class DriverSession {
public:
    explicit DriverSession(const DriverSessionSetup& setup = {});
    // Writes pending preferences and leaves an empty in-memory store behind.
    ~DriverSession();
    DriverSession(const DriverSession&) = delete;
    DriverSession& operator=(const DriverSession&) = delete;

    // One command, one answer; see Driver::Execute.
    Json Execute(const Json& command);
    // One protocol line, one answer line; see Driver::ExecuteLine.
    std::string ExecuteLine(std::string_view line);

    World& world() { return *world_; }
    Driver& driver() { return *driver_; }

private:
    std::unique_ptr<World> world_;
    std::unique_ptr<Driver> driver_;
};

}  // namespace gf
