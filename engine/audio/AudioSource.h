#pragma once
// An audio player on a scene object: one clip at a time on its own mixer channel (a tune on
// the one music stream, see AudioClip.h), routed to a mixer group. A new Play cuts what it
// was playing. Disabling it stops it.
//
// Timing follows the world's unscaled clock (audio ignores the time scale): a source is
// playing from Play (or PlayDelayed) until its clip's length has passed on that clock,
// or until Stop; a looping one until Stop. The mixer channel is stopped at that moment
// too, so what is heard and isPlaying agree, also with the dummy driver or --fixed-dt.
// Whether a clip loops is read when it starts.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace gf {

template <class T>
class TypeBuilder;
class World;

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    bool loop = false;
    bool playOnAwake = true;       // play when enabled (also on load)
    std::string output = "Master";  // mixer group: "Master", "Music" or "Sfx"

    ~AudioSource() override;

    // From the start of the clip, cutting what was playing. Logged and ignored without a clip.
    void Play();
    // Starts after seconds of unscaled clock; counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    bool isPlaying() const;

    float volume() const;
    void SetVolume(float volume);  // clamped to 0..1
    // volume × group gain × Master gain, 0..1: what the mixer channel plays at.
    float effectiveVolume() const;
    // The mixer channel this source plays on; -1 before its first play (tests, diagnostics).
    int channel() const { return channel_; }

    // The audio layer's per-frame step: starts delayed plays that are due, ends plays
    // whose clip ran out, follows volume changes.
    static void SyncAll(const World& world);
    // After a mixer parameter changed.
    static void RefreshAllVolumes();

    static void Reflect(TypeBuilder<AudioSource>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    double Now() const;
    void Schedule(double startAt);
    void Sync(double now);
    void StartOnDevice();
    // Its play is a tune on the one music stream rather than a clip on its channel.
    bool streaming() const;
    int VolumeOnDevice() const;  // 0..128
    void RefreshVolume();

    float volume_ = 1.0f;
    AudioClip* playing_ = nullptr;  // the clip of the current play
    bool scheduled_ = false;        // between Play and its end or Stop
    bool onDevice_ = false;         // the mixer channel has it
    bool loopingNow_ = false;
    double startAt_ = 0.0;          // unscaled clock
    int channel_ = -1;
    int appliedVolume_ = -1;        // 0..128 as last handed to the mixer
    mutable std::string reportedGroup_;  // an unknown group is reported once
};

}  // namespace gf
