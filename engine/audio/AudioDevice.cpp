/*
 * Opens and closes the mixer's output, with SDL's dummy driver as the fallback, and hands out
 * channel numbers to sources. Reservations are kept apart from the open device: a channel can be
 * reserved while it is closed, and OpenDevice then allocates enough channels for those numbers.
 * The state is one function-local static shared by all the calls.
 */
#include "engine/audio/internal/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/audio/internal/SoundOutputProbe.h"
#include "engine/core/Log.h"

namespace gf::audio {
namespace {

struct DeviceState {
    bool open = false;
    int allocated = 0;            // channels allocated in the mixer
    std::vector<bool> reserved;  // by channel
};

DeviceState& Device() {
    static DeviceState state;
    return state;
}

constexpr int kFirstChannels = 16;
// Samples per buffer. The silent output's is short: closing SDL's dummy device waits a few
// of its buffers (1024 samples made quitting 130 ms longer), and nobody hears its latency.
constexpr int kDeviceBuffer = 1024;
constexpr int kSilentBuffer = 128;

bool TryOpen(const char* forcedDriver) {
    // Override priority makes the forced driver win over one set in the environment.
    if (forcedDriver) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, forcedDriver, SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    const char* driver = ok ? SDL_GetCurrentAudioDriver() : nullptr;
    // The driver is asked after initialisation because SDL may have settled on the dummy one
    // without being forced.
    const int buffer = driver && std::string_view(driver) == "dummy" ? kSilentBuffer : kDeviceBuffer;
    if (ok && Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kOutputChannels, buffer, nullptr, 0) != 0) {
        log::Warn("audio: cannot open the {} device: {}", forcedDriver ? forcedDriver : "audio", Mix_GetError());
        // Undoes the successful init above, so that the next attempt starts afresh and can pick
        // another driver.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ok = false;
    } else if (!ok) {
        log::Warn("audio: no {} driver: {}", forcedDriver ? forcedDriver : "audio", SDL_GetError());
    }
    // Without the reset a later open would still be tied to the forced driver.
    if (forcedDriver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return ok;
}

}  // namespace

bool OpenDevice(bool headless) {
    DeviceState& d = Device();
    if (d.open) return true;
    bool tryDevice = !headless;
    if (tryDevice && !MayHaveSoundOutput()) {
        log::Info("audio: no sound card or sound server found; sounds play silently");
        tryDevice = false;
    }
    // The dummy driver is tried when the real device was ruled out or failed to open.
    d.open = (tryDevice && TryOpen(nullptr)) || TryOpen("dummy");
    if (!d.open) {
        log::Error("audio: no audio output at all, not even SDL's dummy driver; sounds are skipped");
        return false;
    }
    static bool decodersLoaded = false;
    if (!decodersLoaded && (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) log::Warn("audio: no OGG decoder: {}", Mix_GetError());
    decodersLoaded = true;
    // Covers numbers reserved before the device opened: 20 reservations allocate 20 channels, 3
    // still allocate 16.
    d.allocated = Mix_AllocateChannels(std::max(kFirstChannels, int(d.reserved.size())));
    log::Info("audio: {} output at {} Hz", SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?", kSampleRate);
    return true;
}

bool EnsureDevice() { return Device().open || OpenDevice(false); }

void CloseDevice() {
    DeviceState& d = Device();
    if (!d.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Reservations are left alone, so sources keep their channel numbers if the device opens
    // again.
    d.open = false;
}

bool DeviceOpen() { return Device().open; }

int ReserveChannel() {
    DeviceState& d = Device();
    // The lowest free number is reused first, which keeps the mixer's channel count small.
    auto free = std::find(d.reserved.begin(), d.reserved.end(), false);
    const int channel = int(free - d.reserved.begin());
    if (free == d.reserved.end()) d.reserved.push_back(true);
    else *free = true;
    // Doubling avoids a reallocation for each new source: with 16 allocated, channel 16 raises the
    // count to 32.
    if (d.open && channel >= d.allocated) d.allocated = Mix_AllocateChannels(std::max(2 * d.allocated, channel + 1));
    return channel;
}

void ReleaseChannel(int channel) {
    DeviceState& d = Device();
    if (channel < 0 || std::size_t(channel) >= d.reserved.size()) return;
    // Halted before it is freed, so the next owner does not inherit a sound still playing.
    if (d.open && channel < d.allocated) Mix_HaltChannel(channel);
    d.reserved[std::size_t(channel)] = false;
}

}  // namespace gf::audio
