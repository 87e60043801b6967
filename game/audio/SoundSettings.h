#pragma once
// The player's sound settings on the mixer: the music and effects groups at the volumes
// saved in the record, or silent while their toggle is off. The toggles are kept in the
// preferences store ("MusicOff", "SfxOff": 1 while off) beside the record, whose text is
// also the cloud copy's and keeps a fixed set of keys.
namespace gf {
class AudioMixer;
}

namespace glassfire {

enum class SoundGroup { Music, Sfx };

bool SoundOn(SoundGroup group);
// Stores the toggle and gives the group its saved volume again, or silence.
void SetSoundOn(gf::AudioMixer& mixer, SoundGroup group, bool on);
// decibels for the group while it is on, silence while it is off.
void ApplySoundVolume(gf::AudioMixer& mixer, SoundGroup group, float decibels);
// Both groups from the live record; without a save store the mixer stays as it is.
void ApplySavedSound(gf::AudioMixer& mixer);

}  // namespace glassfire
