// The glassfire executable: the engine layers and the game, started by the application runner.
#include "engine/platform/App.h"
#include "game/app/GameModule.h"

int main(int argc, char** argv) {
    gf::GameSetup setup;
    // Engine layers first (the game's types build on theirs), the game last.
    setup.modules = {
        glassfire::GameModule(),
    };
    setup.buildList = glassfire::GameBuildList;
    return gf::RunApp(argc, argv, setup);
}
