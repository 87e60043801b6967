/*
 * Guards SDL_mixer's single music stream with one remembered owner pointer. PlayStream takes the
 * stream over from whoever had it; stopping and volume changes act only for the current owner.
 */
#include "engine/audio/internal/MusicStream.h"

#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace gf::audio {
namespace {

const void*& Owner() {
    static const void* owner = nullptr;
    return owner;
}

}  // namespace

void PlayStream(const void* owner, Mix_Music* music, bool loop, int volume) {
    Owner() = owner;
    Mix_VolumeMusic(volume);
    if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
        log::Error("audio: cannot stream a tune: {}", Mix_GetError());
        Owner() = nullptr;
    }
}

void StopStream(const void* owner) {
    if (!OwnsStream(owner)) return;
    Mix_HaltMusic();
    Owner() = nullptr;
}

void SetStreamVolume(const void* owner, int volume) {
    if (OwnsStream(owner)) Mix_VolumeMusic(volume);
}

// Null never owns the stream, even while the stored owner is null too.
bool OwnsStream(const void* owner) { return owner && Owner() == owner; }

}  // namespace gf::audio
