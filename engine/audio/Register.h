#pragma once
// The audio layer as the application starts it.
#include "engine/platform/EngineModule.h"

namespace gf {

// Registers AudioSource and the AudioMixer asset type.
void RegisterAudioTypes();
// Opens the audio output (SDL's dummy driver when headless or when no device works),
// makes the game's mixer and adds the AudioSystem.
void InstallAudio(World& world, const EngineOptions& options);
EngineModule AudioModule();

}  // namespace gf
