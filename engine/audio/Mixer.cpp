/*
 * Turns named decibel faders into linear gains for the audio sources. Parameter is the one place
 * that maps a name to its field, and SetFloat and GetFloat both go through it. A successful
 * SetFloat pushes the change out to the sources, while GroupGain works out a group's gain on
 * demand, so no gain is cached here.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/scene/Registry.h"

namespace gf {

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& t) {
    t.Field("MasterVol", &AudioMixer::masterVol).Field("MusicVol", &AudioMixer::musicVol).Field("SfxVol", &AudioMixer::sfxVol);
}

float* AudioMixer::Parameter(std::string_view parameter) {
    if (parameter == "MasterVol") return &masterVol;
    if (parameter == "MusicVol") return &musicVol;
    if (parameter == "SfxVol") return &sfxVol;
    return nullptr;
}

// NaN and both infinities are stored as -80 dB, silence; finite values are clamped, so 35 becomes
// 20.
bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    float* p = Parameter(parameter);
    if (!p) {
        log::Error("audio mixer: no exposed parameter '{}' (MasterVol, MusicVol, SfxVol)", parameter);
        return false;
    }
    *p = std::isfinite(decibels) ? std::clamp(decibels, kSilentDb, kMaxDb) : kSilentDb;
    AudioSource::RefreshAllVolumes();
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    const float* p = const_cast<AudioMixer*>(this)->Parameter(parameter);
    if (!p) {
        log::Error("audio mixer: no exposed parameter '{}' (MasterVol, MusicVol, SfxVol)", parameter);
        return false;
    }
    decibels = *p;
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // The negated test also sends NaN to silence. The fields are public and can be set past
    // SetFloat's clamp, so the upper cap is applied again: -20 gives 0.1, 20 or more gives 10.
    if (!(decibels > kSilentDb)) return 0.0f;
    return std::pow(10.0f, std::min(decibels, kMaxDb) / 20.0f);
}

bool AudioMixer::IsGroup(std::string_view group) { return group == "Master" || group == "Music" || group == "Sfx"; }

float AudioMixer::GroupGain(std::string_view group) const {
    // Staying at 0 dB, a gain of 1, leaves Master's gain alone to decide. With Master and Music
    // both at -20 the result is 0.1 × 0.1 = 0.01.
    float own = 0.0f;  // dB on top of Master
    if (group == "Music") own = musicVol;
    else if (group == "Sfx") own = sfxVol;
    return DecibelsToGain(masterVol) * DecibelsToGain(own);
}

AudioMixer& AudioMixer::Main() {
    AssetDatabase& db = AssetDatabase::Instance();
    if (Asset* existing = db.Find(kMainName))
        if (auto* mixer = dynamic_cast<AudioMixer*>(existing)) return *mixer;
    if (assets::Exists(std::string("data/") + kMainName + ".json"))
        if (AudioMixer* loaded = db.Get<AudioMixer>(kMainName)) return *loaded;
    if (AudioMixer* made = db.Create<AudioMixer>(kMainName)) return *made;
    // The name is taken by an asset of another type: serve a private mixer rather than none.
    static AudioMixer fallback;
    static bool reported = false;
    if (!reported) log::Error("audio mixer: the asset '{}' is not an AudioMixer; a default mixer serves", kMainName);
    reported = true;
    return fallback;
}

}  // namespace gf
