/*
 * Holds the text names of the states and the checked, numeric way to write the current one. The
 * check comes before the cast, so a refused number leaves the old state in place.
 */
#include "game/state/GameState.h"

#include "engine/core/Log.h"

namespace glassfire {

const char* GameStateName(GAMESTATE state) {
    // There is no default case, so a compiler can warn when a new state lacks a name here.
    switch (state) {
        case GAMESTATE::MENU: return "MENU";
        case GAMESTATE::OBJECTIVE: return "OBJECTIVE";
        case GAMESTATE::PAUSE: return "PAUSE";
        case GAMESTATE::PLAYING: return "PLAYING";
        case GAMESTATE::RELOADING: return "RELOADING";
        case GAMESTATE::PREGAMEOVER: return "PREGAMEOVER";
        case GAMESTATE::GAMEOVER: return "GAMEOVER";
        case GAMESTATE::GAMEWIN: return "GAMEWIN";
    }
    return "?";
}

void GameState::SetGameStateNumber(int state) {
    // Relies on the states being numbered without gaps from MENU to GAMEWIN; a state added after
    // GAMEWIN needs this bound moved.
    if (state < int(GAMESTATE::MENU) || state > int(GAMESTATE::GAMEWIN)) {
        gf::log::Error("GameState '{}': {} is no GAMESTATE (0 to 7); the state stays {}", assetName(), state,
                       GameStateName(_GameState));
        return;
    }
    _GameState = GAMESTATE(state);
}

void GameState::Reflect(gf::TypeBuilder<GameState>& t) {
    t.Field("_GameState", &GameState::_GameState).Op("gameState", &GameState::SetGameStateNumber);
}

}  // namespace glassfire
