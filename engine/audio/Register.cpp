/*
 * Ties the audio layer to the engine: AudioModule hands out the registration and install
 * functions, and installing registers the types, opens the device and then readies the mixer and
 * the world's system.
 */
#include "engine/audio/Register.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/AudioDevice.h"
#include "engine/audio/internal/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {

void RegisterAudioTypes() {
    Registry::Instance().Add<AudioSource>("AudioSource");
    Registry::Instance().Add<AudioMixer>("AudioMixer");
}

void InstallAudio(World& world, const EngineOptions& options) {
    RegisterAudioTypes();
    audio::OpenDevice(options.headless);
    AudioMixer::Main();
    // Installing again on the same world must not add a second per-frame sync.
    if (!world.GetSystem<AudioSystem>()) world.AddSystem<AudioSystem>();
}

EngineModule AudioModule() { return {"audio", &RegisterAudioTypes, &InstallAudio}; }

}  // namespace gf
