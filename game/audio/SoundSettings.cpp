/*
 * Sets a mixer group's level from two stores: the toggle in the preferences and the decibels in
 * the save record. Both setters end in ApplySoundVolume, where the toggle overrides the volume.
 */
#include "game/audio/SoundSettings.h"

#include "engine/audio/Mixer.h"
#include "engine/platform/Preferences.h"
#include "game/save/DataManager.h"

namespace glassfire {
namespace {

const char* OffKey(SoundGroup group) { return group == SoundGroup::Music ? "MusicOff" : "SfxOff"; }
const char* Parameter(SoundGroup group) { return group == SoundGroup::Music ? "MusicVol" : "SfxVol"; }

float SavedVolume(const AllLevelInfo& record, SoundGroup group) {
    return group == SoundGroup::Music ? record.musicValue : record.sfxValue;
}

}  // namespace

// The default of 0 means a toggle that was never stored counts as on.
bool SoundOn(SoundGroup group) { return gf::Preferences::Instance().GetInt(OffKey(group), 0) == 0; }

void SetSoundOn(gf::AudioMixer& mixer, SoundGroup group, bool on) {
    // Stored before the mixer is touched, because ApplySoundVolume reads the toggle back.
    gf::Preferences::Instance().SetInt(OffKey(group), on ? 0 : 1);
    const DataManager* store = DataManager::instance.get();
    // With no save store, a group that is on gets 0 dB.
    ApplySoundVolume(mixer, group, store ? SavedVolume(store->BigData, group) : 0.0f);
}

void ApplySoundVolume(gf::AudioMixer& mixer, SoundGroup group, float decibels) {
    mixer.SetFloat(Parameter(group), SoundOn(group) ? decibels : gf::AudioMixer::kSilentDb);
}

void ApplySavedSound(gf::AudioMixer& mixer) {
    const DataManager* store = DataManager::instance.get();
    if (!store) return;
    for (SoundGroup group : {SoundGroup::Music, SoundGroup::Sfx}) ApplySoundVolume(mixer, group, SavedVolume(store->BigData, group));
}

}  // namespace glassfire
