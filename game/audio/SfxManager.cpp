/*
 * Plays one-shot interface and event sounds through a single audio source. The sound operations
 * pass a clip field and its name to PlayClip, which finds the source, checks both and starts the
 * clip; the name serves only the log. The panel sound takes a detour through a timed call first.
 */
#include "game/audio/SfxManager.h"

#include "engine/core/Log.h"
#include "engine/scene/KeptAcrossLoads.h"
#include "engine/scene/World.h"

namespace glassfire {
namespace {

constexpr double kPanelSoundDelay = 0.2;  // seconds of game clock

}  // namespace

gf::Ref<SfxManager> SfxManager::_instance;

void SfxManager::OnCreate() {
    // Code added after this check would run only for the copy that is kept.
    if (!gf::KeepAcrossLoads(*this, _instance)) return;
}

void SfxManager::OnStart() { _mAudioPlayer = GetComponent<gf::AudioSource>(); }

void SfxManager::OnDestroy() {
    // A surplus copy is destroyed too, and it must not clear the reference to the one that was
    // kept.
    if (_instance.get() == this) _instance.reset();
}

void SfxManager::PlayClip(gf::AudioClip* clip, const char* clipField) {
    // A sound asked for before the first frame finds the player here.
    if (!_mAudioPlayer) _mAudioPlayer = GetComponent<gf::AudioSource>();
    // Checked before the clip, so when both are missing only the player's error is logged.
    if (!_mAudioPlayer) {
        gf::log::Error("{}: SfxManager has no AudioSource on its object; {} not played", gameObject().path(), clipField);
        return;
    }
    if (!clip) {
        gf::log::Warn("{}: SfxManager.{} has no clip; nothing played", gameObject().path(), clipField);
        return;
    }
    _mAudioPlayer->clip = clip;
    _mAudioPlayer->Play();
}

void SfxManager::_buttonClick() { PlayClip(ButtonClick, "ButtonClick"); }
void SfxManager::_GameWonSFX() { PlayClip(GameWon, "GameWon"); }
void SfxManager::_GameFailSFX() { PlayClip(GameFail, "GameFail"); }
void SfxManager::_Glassbroken() { PlayClip(glassbroke, "glassbroke"); }
void SfxManager::_ObjectiveSfx() { PlayClip(GameOpen, "GameOpen"); }
// The delayed method is given as text, so renaming panelsound means changing this string and its
// entry in Reflect as well.
void SfxManager::_PanelSFX() { Invoke("panelsound", kPanelSoundDelay); }
void SfxManager::panelsound() { PlayClip(PanelOpen, "PanelOpen"); }

// SfxOnShow looks its sound up among these operation names, so a changed name breaks the scenes
// that use it.
void SfxManager::Reflect(gf::TypeBuilder<SfxManager>& t) {
    t.Field("ButtonClick", &SfxManager::ButtonClick)
        .Field("GameWon", &SfxManager::GameWon)
        .Field("GameOpen", &SfxManager::GameOpen)
        .Field("GameFail", &SfxManager::GameFail)
        .Field("PanelOpen", &SfxManager::PanelOpen)
        .Field("glassbroke", &SfxManager::glassbroke)
        .Op("_buttonClick", &SfxManager::_buttonClick)
        .Op("_GameWonSFX", &SfxManager::_GameWonSFX)
        .Op("_GameFailSFX", &SfxManager::_GameFailSFX)
        .Op("_Glassbroken", &SfxManager::_Glassbroken)
        .Op("_ObjectiveSfx", &SfxManager::_ObjectiveSfx)
        .Op("_PanelSFX", &SfxManager::_PanelSFX)
        .Op("panelsound", &SfxManager::panelsound);
}

}  // namespace glassfire
