#pragma once
// A sound: a WAV or OGG file under assets/sounds, loaded once per run and kept. Effects
// are decoded into memory; tunes (the files below sounds/music/) are streamed: their asset
// stays open and is read a buffer at a time while they play, so no tune sits whole in
// memory. Fields name clips by their path below assets/sounds, with or without the
// extension ("click", "music/menu.ogg"); without one, .wav is tried before .ogg.
#include <string>

#include "engine/scene/FieldCodecs.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace gf {

class AudioClip {
public:
    AudioClip(std::string name, Mix_Chunk* chunk);
    AudioClip(std::string name, Mix_Music* music);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    float length() const { return length_; }  // seconds
    Mix_Chunk* chunk() const { return chunk_; }  // null for a streamed tune
    Mix_Music* music() const { return music_; }  // null for an effect

private:
    std::string name_;
    Mix_Chunk* chunk_ = nullptr;
    Mix_Music* music_ = nullptr;
    float length_ = 0.0f;
};

namespace audio {

// nullptr when the file is missing or cannot be decoded (logged the first time only).
// Opens the audio device if nothing is open yet: clips decode to its format.
AudioClip* LoadClip(const std::string& name);

}  // namespace audio

template <>
struct Codec<AudioClip*> {
    static void Write(const AudioClip* clip, Json& out, const WriteContext&);
    static void Read(AudioClip*& clip, const Json& j, LoadContext& ctx);
};

}  // namespace gf
