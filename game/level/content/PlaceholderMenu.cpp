/*
 * Puts the shared game state to MENU on start, and turns the level number given to PlayLevel into
 * a level scene load.
 */
#include "game/level/content/PlaceholderMenu.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameState.h"

namespace glassfire {
namespace {
constexpr int kLevelScene = 2;
}

void PlaceholderMenu::Reflect(gf::TypeBuilder<PlaceholderMenu>& t) {
    t.Field("lvl", &PlaceholderMenu::lvl).Field("stateData", &PlaceholderMenu::stateData).Op("PlayLevel", &PlaceholderMenu::PlayLevel);
}

void PlaceholderMenu::OnStart() {
    if (stateData) stateData->gameState(GAMESTATE::MENU);
}

void PlaceholderMenu::PlayLevel(int number) {
    // 0 is refused because AsyncScenLoad reads a level number of 0 as the menu.
    if (number < 1) {
        gf::log::Error("{}: PlaceholderMenu.PlayLevel({}): levels are numbered from 1", gameObject().path(), number);
        return;
    }
    if (!lvl) {
        gf::log::Error("{}: PlaceholderMenu.lvl is not set; the level cannot start", gameObject().path());
        return;
    }
    // Stored before the load is requested, since the level scene takes its level from lvl.
    lvl->SetValue(number);
    world().LoadScene(kLevelScene);
}

}  // namespace glassfire
