#pragma once
// The game's audio mixer: the groups "Master", "Music" and "Sfx" (the last two play
// through Master), each with an exposed volume parameter set by name: "MasterVol",
// "MusicVol", "SfxVol".
//
// Parameters are in decibels, like a mixer fader: gain = 10^(dB / 20), so 0 dB leaves a
// group as it is, -6 dB halves it, and -80 dB or less is silence. Values are kept within
// -80..+20 dB. The settings sliders hand their value over unchanged, so they range -80..0.
//
// A source's effective volume is its own volume × its group's gain × Master's gain,
// capped at 1; sources follow a changed parameter at once.
//
// It is the shared data asset named "MasterMixer" (scene fields name it like any other
// asset; assets/data/MasterMixer.json may give starting values).
#include <string>
#include <string_view>

#include "engine/scene/Asset.h"

namespace gf {

template <class T>
class TypeBuilder;

class AudioMixer : public Asset {
public:
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kMaxDb = 20.0f;

    float masterVol = 0.0f;  // dB
    float musicVol = 0.0f;   // dB
    float sfxVol = 0.0f;     // dB

    // False (logged) for an unknown parameter name.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Linear gain of a group including Master; an unknown group counts as Master.
    float GroupGain(std::string_view group) const;
    static bool IsGroup(std::string_view group);
    static float DecibelsToGain(float decibels);

    // The game's mixer, made in memory when no data file gives one.
    static AudioMixer& Main();
    static constexpr const char* kMainName = "MasterMixer";

    static void Reflect(TypeBuilder<AudioMixer>& t);

private:
    float* Parameter(std::string_view parameter);
};

}  // namespace gf
