/*
 * Turns sound names into clips that stay cached for the run, and stores clip fields in JSON as
 * those names. LoadClip makes sure a device is open, finds the asset, then either opens a stream
 * or decodes the whole effect. The codec goes through LoadClip, so fields with the same name share
 * one clip.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/audio/internal/AudioDevice.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace gf {

AudioClip::AudioClip(std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {
    // The chunk is already in the output format, so its byte count divided by the bytes per second
    // of output is its length.
    constexpr int kBytesPerFrame = audio::kOutputChannels * audio::kBytesPerSample;
    if (chunk_) length_ = float(double(chunk_->alen) / double(kBytesPerFrame * audio::kSampleRate));
}

AudioClip::AudioClip(std::string name, Mix_Music* music) : name_(std::move(name)), music_(music) {
    // The mixer reports a negative duration when it cannot tell; that becomes length 0.
    if (music_) length_ = float(std::max(0.0, Mix_MusicDuration(music_)));
}

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
    if (music_) Mix_FreeMusic(music_);
}

namespace audio {
namespace {

bool IsTune(const std::string& name) { return name.rfind("music/", 0) == 0; }

std::string AssetFor(const std::string& name) {
    const std::string base = "sounds/" + name;
    if (std::filesystem::path(name).has_extension()) return base;
    for (const char* ext : {".wav", ".ogg"})
        if (assets::Exists(base + ext)) return base + ext;
    // With neither file present the .wav path is returned, so the caller's error has a file to
    // name.
    return base + ".wav";
}

}  // namespace

AudioClip* LoadClip(const std::string& name) {
    // A name read once stays, also as a failure (nullptr), so a bad file is reported once.
    static std::map<std::string, std::unique_ptr<AudioClip>> clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second.get();
    // The entry exists as nullptr before anything is tried, so an early return below leaves the
    // failure on record.
    std::unique_ptr<AudioClip>& slot = clips[name];
    if (name.empty()) {
        log::Error("audio: a sound clip needs a name");
        return nullptr;
    }
    if (!EnsureDevice()) return nullptr;
    const std::string asset = AssetFor(name);
    // The 1 passed to either loader hands this stream to the mixer to close, so it is not closed
    // here.
    SDL_RWops* rw = assets::Open(asset);
    if (!rw) {
        log::Error("audio: no sound file {} (a .wav or .ogg under assets/sounds)", assets::Describe(asset));
        return nullptr;
    }
    if (IsTune(name)) {
        // The stream keeps the asset open and reads it as it plays.
        if (Mix_Music* music = Mix_LoadMUS_RW(rw, 1)) slot = std::make_unique<AudioClip>(name, music);
    } else if (Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1)) {
        slot = std::make_unique<AudioClip>(name, chunk);
    }
    if (!slot) log::Error("audio: cannot decode {}: {}", assets::Describe(asset), Mix_GetError());
    return slot.get();
}

}  // namespace audio

void Codec<AudioClip*>::Write(const AudioClip* clip, Json& out, const WriteContext&) {
    // The name is written as it was asked for: a reference without an extension is saved without
    // one.
    if (clip) out = clip->name();
    else out = nullptr;
}

void Codec<AudioClip*>::Read(AudioClip*& clip, const Json& j, LoadContext& ctx) {
    clip = nullptr;
    // Null means no clip and is not an error.
    if (j.is_null()) return;
    if (!j.is_string()) {
        ctx.Error("expected the name of a sound clip");
        return;
    }
    clip = audio::LoadClip(j.get<std::string>());
    if (!clip) ctx.Error("no usable sound clip '" + j.get<std::string>() + "'");
}

}  // namespace gf
