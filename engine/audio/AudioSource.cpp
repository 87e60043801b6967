/*
 * Plays one clip at a time per component, timed by the world's unscaled clock. Play and
 * PlayDelayed go through Schedule, which starts a due clip at once and leaves a later one to Sync;
 * Sync also ends clips that have run out and follows volume changes. Whether a source is playing
 * is worked out from the clock and not asked of the mixer, so the answer is the same without a
 * device. Effects use a reserved mixer channel, tunes the shared stream functions.
 */
#include "engine/audio/AudioSource.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/internal/AudioDevice.h"
#include "engine/audio/internal/MusicStream.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

// NaN and infinities become 0, since clamp would let a NaN through.
float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume_)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("output", &AudioSource::output)
        .Op("Play", &AudioSource::Play)
        .Op("PlayDelayed", &AudioSource::PlayDelayed)
        .Op("Stop", &AudioSource::Stop);
}

AudioSource::~AudioSource() {
    // Skipped after OnDestroy, which sets the channel to -1; releasing the number twice could
    // silence a source that has since reserved it.
    if (channel_ >= 0) audio::ReleaseChannel(channel_);
    audio::StopStream(this);
}

void AudioSource::OnEnable() {
    LiveList<AudioSource>::Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    LiveList<AudioSource>::Remove(*this);
}

void AudioSource::OnDestroy() {
    Stop();
    if (channel_ >= 0) audio::ReleaseChannel(channel_);
    channel_ = -1;
}

double AudioSource::Now() const { return world().time().unscaledClock; }

void AudioSource::Play() {
    if (!clip) {
        log::Warn("AudioSource on '{}': Play without a clip", gameObject().path());
        Stop();
        return;
    }
    Schedule(Now());
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip) {
        log::Warn("AudioSource on '{}': PlayDelayed without a clip", gameObject().path());
        Stop();
        return;
    }
    Schedule(Now() + double(std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f));
}

void AudioSource::Schedule(double startAt) {
    if (!IsActiveAndEnabled()) {
        log::Warn("AudioSource on '{}' is disabled: it cannot play", gameObject().path());
        return;
    }
    Stop();  // a new play cuts the old one
    // The clip and loop flag are copied, so changing the fields during a play takes effect at the
    // next one.
    playing_ = clip;
    scheduled_ = true;
    loopingNow_ = loop;
    startAt_ = startAt;
    if (startAt_ <= Now()) StartOnDevice();
}

void AudioSource::Stop() {
    // This must come before the fields are cleared: streaming() reads onDevice_ and playing_ to
    // tell a tune from an effect.
    if (onDevice_ && audio::DeviceOpen()) {
        if (streaming()) audio::StopStream(this);
        else if (channel_ >= 0) Mix_HaltChannel(channel_);
    }
    scheduled_ = onDevice_ = false;
    playing_ = nullptr;
}

bool AudioSource::isPlaying() const {
    if (!scheduled_ || !playing_) return false;
    // Also true during a delay. A 2 second clip scheduled for 10 counts as playing until the clock
    // reaches 12.
    return loopingNow_ || Now() < startAt_ + double(playing_->length());
}

bool AudioSource::streaming() const { return onDevice_ && playing_ && playing_->music(); }

void AudioSource::StartOnDevice() {
    // Set even when no device is open, so Sync does not try the start again at each call;
    // streaming() below needs it as well.
    onDevice_ = true;
    if (!audio::DeviceOpen()) return;
    // No real volume equals -1, so the next refresh is bound to reach the mixer, whose channel may
    // still hold an earlier setting.
    appliedVolume_ = -1;
    if (streaming()) {
        appliedVolume_ = VolumeOnDevice();
        audio::PlayStream(this, playing_->music(), loopingNow_, appliedVolume_);
        return;
    }
    if (!playing_->chunk()) return;
    // Reserved at the first effect and kept between plays until the source is destroyed.
    if (channel_ < 0) channel_ = audio::ReserveChannel();
    RefreshVolume();  // before it sounds
    // The mixer takes -1 as looping without end and 0 as a single pass.
    if (Mix_PlayChannel(channel_, playing_->chunk(), loopingNow_ ? -1 : 0) < 0)
        log::Error("AudioSource on '{}': cannot play '{}': {}", gameObject().path(), playing_->name(), Mix_GetError());
}

void AudioSource::Sync(double now) {
    if (!scheduled_) return;
    // The end is checked before the start: a 0.1 second clip due at 5 and first synced at 6 is
    // dropped without sounding.
    if (!loopingNow_ && now >= startAt_ + double(playing_->length())) {
        Stop();
        return;
    }
    if (!onDevice_ && now >= startAt_) StartOnDevice();
    RefreshVolume();
}

float AudioSource::volume() const { return Clamp01(volume_); }

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp01(volume);
    RefreshVolume();
}

float AudioSource::effectiveVolume() const {
    // The group name is remembered, so a wrong one is logged once and not at each refresh.
    if (!AudioMixer::IsGroup(output) && reportedGroup_ != output) {
        log::Error("AudioSource on '{}': no mixer group '{}' (Master, Music, Sfx); it plays through Master",
                   gameObject().path(), output);
        reportedGroup_ = output;
    }
    return std::min(1.0f, Clamp01(volume_) * AudioMixer::Main().GroupGain(output));
}

// Rounded to the mixer's integer scale, whose maximum is 128: an effective volume of 0.5 becomes
// 64.
int AudioSource::VolumeOnDevice() const { return int(std::lround(effectiveVolume() * float(MIX_MAX_VOLUME))); }

void AudioSource::RefreshVolume() {
    // Nothing to set before the first effect has reserved a channel, unless a tune is streaming.
    if (!audio::DeviceOpen() || (channel_ < 0 && !streaming())) return;
    const int volume = VolumeOnDevice();
    // SyncAll comes through here for each scheduled source, so the mixer is called only when the
    // rounded volume has changed.
    if (volume == appliedVolume_) return;
    if (streaming()) audio::SetStreamVolume(this, volume);
    else Mix_Volume(channel_, volume);
    appliedVolume_ = volume;
}

void AudioSource::SyncAll(const World& world) {
    for (AudioSource* s : LiveList<AudioSource>::In(world)) s->Sync(world.time().unscaledClock);
}

void AudioSource::RefreshAllVolumes() {
    // The mixer serves the whole run: every world's sources follow it.
    for (World* world : World::All())
        for (AudioSource* s : LiveList<AudioSource>::In(*world)) s->RefreshVolume();
}

}  // namespace gf
