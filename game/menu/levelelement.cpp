/*
 * Starts a level by passing this element's levelno to the UiManager found in the scene.
 */
#include "game/menu/levelelement.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/menu/UiManager.h"

namespace glassfire {

void levelelement::Reflect(gf::TypeBuilder<levelelement>& t) {
    t.Field("levelno", &levelelement::levelno).Op("calllevel", &levelelement::calllevel);
}

void levelelement::calllevel() {
    // Looked up at each call, so no pointer to a menu from an earlier scene is kept.
    UiManager* menu = world().FindObjectOfType<UiManager>();
    if (!menu) {
        gf::log::Error("{}: levelelement.calllevel: the scene has no UiManager; level {} not started",
                       gameObject().path(), levelno);
        return;
    }
    menu->LevelBtn(levelno);
}

}  // namespace glassfire
