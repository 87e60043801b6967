#pragma once
// The background music: one audio source on its own object (routed to the "Music" mixer
// group in the scene) that starts 2 s after the first frame with the clip set on it, and
// cross-fades between the menu tune and the in-game tune when asked.
//
// Single instance: the first one created becomes _instance and its object survives scene
// loads; a later copy destroys its own object at once.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class MusicPlayer : public gf::Component {
public:
    static gf::Ref<MusicPlayer> _instance;

    gf::AudioClip* MainBgm = nullptr;  // menu music
    gf::AudioClip* GameBGM = nullptr;  // in-game music

    // Fades out from full volume, restarts with MainBgm (ismenu) or GameBGM from its
    // beginning, and fades in again: about 2 s each way at 0.5 volume per second of game
    // clock. Two fades started close together run side by side; the later clip wins.
    void PlayUIBgm(bool ismenu);

    static void Reflect(gf::TypeBuilder<MusicPlayer>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    gf::Sequence Fade(bool ismenu);

    gf::Ref<gf::AudioSource> _mAudioPlayer;
};

}  // namespace glassfire
