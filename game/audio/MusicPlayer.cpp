#include "game/audio/MusicPlayer.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"
#include "game/audio/SoundSettings.h"

namespace glassfire {
namespace {

constexpr float kStartDelay = 2.0f;  // seconds after the first frame
constexpr float kFadeRate = 0.5f;    // volume units per second of game clock

}  // namespace

gf::Ref<MusicPlayer> MusicPlayer::_instance;

void MusicPlayer::OnCreate() {
    if (!gf::KeepAcrossLoads(*this, _instance)) return;
}

void MusicPlayer::OnStart() {
    // The first tune starts before the menu: it must already play at the saved volumes.
    ApplySavedSound(gf::AudioMixer::Main());
    _mAudioPlayer = GetComponent<gf::AudioSource>();
    if (!_mAudioPlayer) {
        gf::log::Error("{}: MusicPlayer has no AudioSource on its object; no music", gameObject().path());
        return;
    }
    _mAudioPlayer->PlayDelayed(kStartDelay);
}

void MusicPlayer::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

void MusicPlayer::PlayUIBgm(bool ismenu) {
    if (!_mAudioPlayer) _mAudioPlayer = GetComponent<gf::AudioSource>();
    if (!_mAudioPlayer) {
        gf::log::Error("{}: MusicPlayer has no AudioSource on its object; the tune stays", gameObject().path());
        return;
    }
    StartSequence(Fade(ismenu));
}

gf::Sequence MusicPlayer::Fade(bool ismenu) {
    // Always from full volume, whatever was playing; the source keeps its volume in 0..1.
    float level = 1.0f;
    do {
        level -= kFadeRate * world().time().deltaTime;
        if (_mAudioPlayer) _mAudioPlayer->SetVolume(level);
        co_await gf::NextFrame();
    } while (level > 0.0f);

    if (!_mAudioPlayer) co_return;
    gf::AudioClip* tune = ismenu ? MainBgm : GameBGM;
    if (tune) {
        _mAudioPlayer->clip = tune;
        _mAudioPlayer->Play();
    } else {
        gf::log::Warn("{}: MusicPlayer.{} has no clip; the tune stays", gameObject().path(), ismenu ? "MainBgm" : "GameBGM");
    }

    while (level <= 1.0f) {
        co_await gf::NextFrame();
        level += kFadeRate * world().time().deltaTime;
        if (_mAudioPlayer) _mAudioPlayer->SetVolume(level);
    }
}

void MusicPlayer::Reflect(gf::TypeBuilder<MusicPlayer>& t) {
    t.Field("MainBgm", &MusicPlayer::MainBgm).Field("GameBGM", &MusicPlayer::GameBGM).Op("PlayUIBgm", &MusicPlayer::PlayUIBgm);
}

}  // namespace glassfire
