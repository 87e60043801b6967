#pragma once
// Registers the types of every engine layer and of the game once, as the game does.
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/ui/Register.h"
#include "game/app/GameModule.h"

namespace gf::fuzz {

inline void RegisterGameTypes() {
    static const bool registered = [] {
        for (const EngineModule& m : {InputModule(), PhysicsModule(), AnimModule(), AudioModule(), RenderModule(),
                                      UiModule(), glassfire::GameModule()})
            if (m.registerTypes) m.registerTypes();
        return true;
    }();
    (void)registered;
}

}  // namespace gf::fuzz
