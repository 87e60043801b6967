#pragma once
// One engine layer as the application starts it: register its component types, then
// install its systems into the world. The game's main lists the modules it uses.
#include "engine/platform/EngineOptions.h"

namespace gf {

class World;

struct EngineModule {
    const char* name;
    void (*registerTypes)();
    void (*install)(World& world, const EngineOptions& options);
};

}  // namespace gf
