#pragma once
// Whether this machine may have a sound output for SDL to open: a driver named in
// SDL_AUDIODRIVER, a sound server (PulseAudio, PipeWire), an ALSA playback device or an
// ALSA configuration that may route elsewhere. With none of them, SDL's own drivers can
// only fail, and their teardown waits about 100 ms for ALSA's hot-plug thread.
namespace gf::audio {

bool MayHaveSoundOutput();

}  // namespace gf::audio
