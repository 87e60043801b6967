#pragma once
// The screen at build index 1 until the real menu exists: it says so and offers one
// button that starts a level. Leaving a level for the menu ends here.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class Floatvariable;
class GameState;

class PlaceholderMenu : public gf::Component {
public:
    Floatvariable* lvl = nullptr;     // the level number the level scene reads
    GameState* stateData = nullptr;   // set to MENU while this screen is up

    // Sets the level number and loads the level scene.
    void PlayLevel(int number);

    static void Reflect(gf::TypeBuilder<PlaceholderMenu>& t);

protected:
    void OnStart() override;
};

}  // namespace glassfire
