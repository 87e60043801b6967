#pragma once
// The game's one player of short interface and event sounds. It plays on the audio
// source of its own object (routed to the "Sfx" mixer group in the scene), so a new
// sound always cuts the one that is playing: two effects asked for in one frame leave
// only the second to be heard.
//
// Single instance: the first one created becomes _instance and its object survives scene
// loads; a later copy destroys its own object at once. Callers reach it through
// _instance, which reads empty when there is none.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class SfxManager : public gf::Component {
public:
    static gf::Ref<SfxManager> _instance;

    gf::AudioClip* ButtonClick = nullptr;  // button press
    gf::AudioClip* GameWon = nullptr;      // level won
    gf::AudioClip* GameOpen = nullptr;     // level objective shown
    gf::AudioClip* GameFail = nullptr;     // level lost
    gf::AudioClip* PanelOpen = nullptr;    // a panel opens
    gf::AudioClip* glassbroke = nullptr;   // a bottle shatters

    void _buttonClick();
    void _GameWonSFX();
    void _GameFailSFX();
    void _Glassbroken();
    void _ObjectiveSfx();
    // The panel sound 0.2 s of game clock later (through panelsound).
    void _PanelSFX();
    void panelsound();

    static void Reflect(gf::TypeBuilder<SfxManager>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // Clip from the start on the player, cutting what it plays. A missing clip or player
    // is logged and the sound skipped.
    void PlayClip(gf::AudioClip* clip, const char* clipField);

    gf::Ref<gf::AudioSource> _mAudioPlayer;
};

}  // namespace glassfire
