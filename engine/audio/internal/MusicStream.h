#pragma once
// The one streamed tune. SDL_mixer streams a single music stream at a time, read from its
// asset a buffer at a time as it plays; the source that started it owns it, and a newer
// stream replaces it. Calls from a source that no longer owns it do nothing.
typedef struct _Mix_Music Mix_Music;

namespace gf::audio {

void PlayStream(const void* owner, Mix_Music* music, bool loop, int volume);  // volume 0..128
void StopStream(const void* owner);
void SetStreamVolume(const void* owner, int volume);
bool OwnsStream(const void* owner);

}  // namespace gf::audio
