/*
 * Reports a level start on the objective panel's first frame and later turns its start button into
 * the PLAYING state. The level number and the state live in shared assets; a missing one is logged
 * and that step is skipped.
 */
#include "game/menu/MenuManager.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/services/AnalyticsService.h"
#include "game/state/Floatvariable.h"
#include "game/state/GameState.h"

namespace glassfire {

void MenuManager::Reflect(gf::TypeBuilder<MenuManager>& t) {
    t.Field("gamestateNow", &MenuManager::gamestateNow)
        .Field("lvl", &MenuManager::lvl)
        .Op("onObjSelected", &MenuManager::onObjSelected);
}

void MenuManager::OnStart() {
    if (gameObject().name == "PausePanel") return;
    AnalyticsService* analytics = AnalyticsService::Live();
    if (!analytics) return;
    if (!lvl) {
        gf::log::Error("{}: MenuManager.lvl is not set; no level-start event", gameObject().path());
        return;
    }
    analytics->LogLevelStart(LevelValue(lvl->value));
}

void MenuManager::onObjSelected() {
    // Hidden before the check, so the panel closes even when no state asset is set.
    gameObject().SetActive(false);
    if (!gamestateNow) {
        gf::log::Error("{}: MenuManager.gamestateNow is not set; play cannot start", gameObject().path());
        return;
    }
    gamestateNow->gameState(GAMESTATE::PLAYING);
}

}  // namespace glassfire
