/*
 * Ends each frame by handing the world to AudioSource::SyncAll.
 */
#include "engine/audio/internal/AudioSystem.h"

#include "engine/audio/AudioSource.h"

namespace gf {

void AudioSystem::OnFrameEnd(World& world) { AudioSource::SyncAll(world); }

}  // namespace gf
