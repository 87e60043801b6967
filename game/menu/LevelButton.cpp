/*
 * Exposes the two references so that scene data can fill them by name.
 */
#include "game/menu/LevelButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace glassfire {

void LevelButton::Reflect(gf::TypeBuilder<LevelButton>& t) {
    t.Field("txt", &LevelButton::txt).Field("lockIcon", &LevelButton::lockIcon);
}

}  // namespace glassfire
