#pragma once
// The one SDL_mixer output. It always runs at 44100 Hz, 16-bit stereo (SDL converts for
// the hardware), so decoded clips stay valid when the device is closed and opened again.
// Without a usable audio device, SDL's dummy driver serves: everything plays silently
// and keeps its timing.
namespace gf::audio {

inline constexpr int kSampleRate = 44100;
inline constexpr int kOutputChannels = 2;
inline constexpr int kBytesPerSample = 2;

// headless: the dummy driver at once. Otherwise SDL's choice (SDL_AUDIODRIVER, or the
// system's device), falling back to the dummy driver. False only when even that fails.
bool OpenDevice(bool headless);
// Opens with SDL's choice when nothing is open yet.
bool EnsureDevice();
void CloseDevice();
bool DeviceOpen();

// A mixer channel for one audio source, kept until released.
int ReserveChannel();
void ReleaseChannel(int channel);

}  // namespace gf::audio
