/*
 * Makes the sound components known to the engine's shared registry, each under the text name that
 * matches its class name.
 */
#include "game/audio/Register.h"

#include "engine/scene/Registry.h"
#include "game/audio/MusicPlayer.h"
#include "game/audio/SfxManager.h"
#include "game/audio/SfxOnShow.h"

namespace glassfire {

void RegisterSoundTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    registry.Add<SfxManager>("SfxManager");
    registry.Add<MusicPlayer>("MusicPlayer");
    registry.Add<SfxOnShow>("SfxOnShow");
}

}  // namespace glassfire
