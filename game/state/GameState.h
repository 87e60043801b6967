#pragma once
// The one current state of the level in play, shared by every component of the level
// through the current-state asset. Writing it notifies nobody: readers look when they run.
#include <cstdint>

#include "engine/scene/Asset.h"
#include "engine/scene/Registry.h"

namespace glassfire {

enum class GAMESTATE : std::int32_t {
    MENU = 0,         // written by no component
    OBJECTIVE = 1,    // objective panel shown; shots refused
    PAUSE = 2,
    PLAYING = 3,      // shots, timer and aiming run
    RELOADING = 4,    // written by no component
    PREGAMEOVER = 5,  // lost for now; the revive offer counts down
    GAMEOVER = 6,
    GAMEWIN = 7,
};

// Its name as written in code ("PLAYING"); "?" outside the enumeration.
const char* GameStateName(GAMESTATE state);

class GameState : public gf::Asset {
public:
    GAMESTATE _GameState = GAMESTATE::MENU;

    GAMESTATE gameState() const { return _GameState; }
    void gameState(GAMESTATE state) { _GameState = state; }
    // The write for action lists and the driver: a number 0 to 7; others are refused.
    void SetGameStateNumber(int state);

    static void Reflect(gf::TypeBuilder<GameState>& t);
};

}  // namespace glassfire
