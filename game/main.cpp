// The glassfire executable: the engine layers and the game, started by the application runner.
#include "engine/anim/Register.h"
#include "engine/audio/Register.h"
#include "engine/input/Register.h"
#include "engine/physics/Register.h"
#include "engine/platform/App.h"
#include "engine/render/Register.h"
#include "engine/ui/Register.h"
#include "game/app/GameModule.h"
#include "game/app/LevelStart.h"

int main(int argc, char** argv) {
    gf::GameSetup setup;
    // Types are registered and systems installed in this order; a frame calls the systems in
    // it too: input first (events reach this frame), the game last (its types build on the
    // engine's).
    setup.modules = {
        gf::InputModule(), gf::PhysicsModule(), gf::AnimModule(), gf::AudioModule(),
        gf::RenderModule(), gf::UiModule(), glassfire::GameModule(),
    };
    setup.buildList = glassfire::GameBuildList;
    setup.firstScene = glassfire::GameFirstScene;
    setup.flags = glassfire::GameFlags();
    setup.checkFlags = glassfire::CheckGameFlags;
    return gf::RunApp(argc, argv, setup);
}
