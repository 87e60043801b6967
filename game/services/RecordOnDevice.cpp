/*
 * Scans the record's levels once, then writes the derived progress, the ad purchase and the
 * volumes to the preferences and the mixer.
 */
#include "game/services/RecordOnDevice.h"

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/save/AllLevelInfo.h"

namespace glassfire {

void FollowRecordOnDevice(const AllLevelInfo& record) {
    gf::Preferences& prefs = gf::Preferences::Instance();
    const int levels = int(record.LevelsData.size());
    int lastWon = 0, lastWonWithNext = 0;  // level numbers; a won level has at least one star
    // Gaps do not stop the scan. With five levels holding 3, 1, 0, 2 and 2 stars, lastWon ends at
    // 5 and lastWonWithNext at 4, since level 5 has no next one. With no level won, both stay 0.
    for (int n = 1; n <= levels; ++n) {
        if (record.LevelsData[std::size_t(n - 1)].StarCount <= 0) continue;
        lastWon = n;
        if (n < levels) lastWonWithNext = n;
    }
    prefs.SetInt("levelreached", lastWonWithNext);
    if (lastWon > 0) prefs.SetInt("lastcompletedlevel", lastWon);
    else prefs.DeleteKey("lastcompletedlevel");
    if (record.RemoveAds) prefs.SetInt("removeads", 1);
    else if (prefs.GetInt("removeads", 0) == 1)
        gf::log::Warn("saved record: the new record has no remove-ads purchase, but this device bought it; ads stay removed");
    gf::AudioMixer::Main().SetFloat("MusicVol", record.musicValue);
    gf::AudioMixer::Main().SetFloat("SfxVol", record.sfxValue);
}

}  // namespace glassfire
