#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <memory>

#include "engine/audio/internal/AudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace gf {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {
    constexpr int kBytesPerFrame = audio::kOutputChannels * audio::kBytesPerSample;
    if (chunk_) length_ = float(double(chunk_->alen) / double(kBytesPerFrame * audio::kSampleRate));
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

namespace audio {
namespace {

// A name too long for the file system is simply no file.
bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

std::string FileFor(const std::string& name) {
    const std::string base = paths::Asset("sounds/" + name);
    if (std::filesystem::path(name).has_extension()) return base;
    for (const char* ext : {".wav", ".ogg"})
        if (FileExists(base + ext)) return base + ext;
    return base + ".wav";
}

}  // namespace

AudioClip* LoadClip(const std::string& name) {
    // A name read once stays, also as a failure (nullptr), so a bad file is reported once.
    static std::map<std::string, std::unique_ptr<AudioClip>> clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second.get();
    std::unique_ptr<AudioClip>& slot = clips[name];
    if (name.empty()) {
        log::Error("audio: a sound clip needs a name");
        return nullptr;
    }
    if (!EnsureDevice()) return nullptr;
    const std::string file = FileFor(name);
    if (!FileExists(file)) {
        log::Error("audio: no sound file {} (a .wav or .ogg under assets/sounds)", file);
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        log::Error("audio: cannot decode {}: {}", file, Mix_GetError());
        return nullptr;
    }
    slot = std::make_unique<AudioClip>(name, chunk);
    return slot.get();
}

}  // namespace audio

void Codec<AudioClip*>::Read(AudioClip*& clip, const Json& j, LoadContext& ctx) {
    clip = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.Error("expected the name of a sound clip");
        return;
    }
    clip = audio::LoadClip(j.get<std::string>());
    if (!clip) ctx.Error("no usable sound clip '" + j.get<std::string>() + "'");
}

}  // namespace gf
