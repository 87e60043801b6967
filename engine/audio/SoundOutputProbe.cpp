/*
 * Looks for signs of a sound output in environment variables and file paths, without opening a
 * device. MayHaveSoundOutput stops at the first sign; a yes is only a hint, and opening may still
 * fail.
 */
#include "engine/audio/internal/SoundOutputProbe.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace gf::audio {
namespace {

// A variable set to an empty text counts as unset.
bool Set(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// ALSA names playback devices /dev/snd/pcmC<card>D<device>p.
bool AlsaPlaybackDevice() {
    std::error_code ec;
    // With the error code, a missing /dev/snd gives an empty range. pcmC0D0p matches; pcmC0D0c, a
    // capture device, does not.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("pcm") && name.ends_with("p")) return true;
    }
    return false;
}

}  // namespace

bool MayHaveSoundOutput() {
    if (Set("SDL_AUDIODRIVER") || Set("PULSE_SERVER")) return true;
    if (Set("XDG_RUNTIME_DIR")) {
        const std::filesystem::path runtime = std::getenv("XDG_RUNTIME_DIR");
        if (Exists(runtime / "pulse/native") || Exists(runtime / "pipewire-0")) return true;
    }
    if (AlsaPlaybackDevice() || Exists("/etc/asound.conf")) return true;
    return Set("HOME") && Exists(std::filesystem::path(std::getenv("HOME")) / ".asoundrc");
}

}  // namespace gf::audio
