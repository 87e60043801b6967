/*
 * Adds the level's dressing components to the engine's single shared type registry.
 */
#include "game/level/content/Register.h"

#include "engine/scene/Registry.h"
#include "game/level/content/FadeOut.h"
#include "game/level/content/FieldOfViewFollower.h"
#include "game/level/content/LevelContentFile.h"
#include "game/level/content/LevelSetting.h"
#include "game/level/content/PanelSwitch.h"

namespace glassfire {

void RegisterLevelContentTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    // The string is the name the type is registered under; it does not follow the class, so
    // renaming a class leaves it unchanged.
    registry.Add<FadeOut>("FadeOut");
    registry.Add<FieldOfViewFollower>("FieldOfViewFollower");
    registry.Add<LevelContentFile>("LevelContentFile");
    registry.Add<LevelSetting>("LevelSetting");
    registry.Add<PanelSwitch>("PanelSwitch");
}

}  // namespace glassfire
