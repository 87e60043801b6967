/*
 * Adds the menu's component types to the engine's registry, each under a string equal to its class
 * name. It is one explicit call, so a new type for this list needs both its header and a line
 * here.
 */
#include "game/menu/Register.h"

#include "engine/scene/Registry.h"
#include "game/menu/AsyncScenLoad.h"
#include "game/menu/CameraPanning.h"
#include "game/menu/Filler.h"
#include "game/menu/IapButton.h"
#include "game/menu/LevelButton.h"
#include "game/menu/MenuManager.h"
#include "game/menu/Promotion.h"
#include "game/menu/PurchaseDialog.h"
#include "game/menu/SceneLoadButton.h"
#include "game/menu/UiManager.h"
#include "game/menu/infoManager.h"
#include "game/menu/levelelement.h"
#include "game/menu/splashscreen.h"

namespace glassfire {

void RegisterMenuTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    registry.Add<MenuManager>("MenuManager");
    registry.Add<UiManager>("UiManager");
    registry.Add<CameraPanning>("CameraPanning");
    registry.Add<levelelement>("levelelement");
    registry.Add<LevelButton>("LevelButton");
    registry.Add<Filler>("Filler");
    registry.Add<IapButton>("IapButton");
    registry.Add<PurchaseDialog>("PurchaseDialog");
    // The key repeats the class's own spelling; nothing ties the two together at compile time, so
    // a rename has to change both.
    registry.Add<spashscreen>("spashscreen");
    registry.Add<AsyncScenLoad>("AsyncScenLoad");
    registry.Add<SceneLoadButton>("SceneLoadButton");
    registry.Add<infoManager>("infoManager");
    registry.Add<CrossPromo>("CrossPromo");
}

}  // namespace glassfire
