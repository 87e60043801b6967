#pragma once
// The one SDL_mixer output. It always runs in the format our sounds are made in (soundgen:
// 22050 Hz, 16-bit mono), so loading a clip copies it instead of converting it, and SDL
// converts for the hardware a buffer at a time as it plays; decoded clips stay valid when
// the device is closed and opened again. Without a usable audio device, SDL's dummy
// driver serves: everything plays silently and keeps its timing.
namespace gf::audio {

inline constexpr int kSampleRate = 22050;
inline constexpr int kOutputChannels = 1;
inline constexpr int kBytesPerSample = 2;

// headless: the dummy driver at once. Otherwise SDL's choice (SDL_AUDIODRIVER, or the
// system's device), falling back to the dummy driver; straight to it when the machine has
// no sound output at all (SoundOutputProbe.h). False only when even that fails.
bool OpenDevice(bool headless);
// Opens with SDL's choice when nothing is open yet.
bool EnsureDevice();
void CloseDevice();
bool DeviceOpen();

// A mixer channel for one audio source, kept until released.
int ReserveChannel();
void ReleaseChannel(int channel);

}  // namespace gf::audio
