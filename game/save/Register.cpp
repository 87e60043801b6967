/*
 * Adds DataManager to the engine's type registry under its own name.
 */
#include "game/save/Register.h"

#include "engine/scene/Registry.h"
#include "game/save/DataManager.h"

namespace glassfire {

void RegisterSaveTypes() { gf::Registry::Instance().Add<DataManager>("DataManager"); }

}  // namespace glassfire
