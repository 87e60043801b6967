#pragma once
// Writes the preferences store once at the end of every frame, after the end-of-frame
// sequences, so every change made during a frame reaches the disk in one write.
#include <string>

#include "engine/scene/System.h"

namespace gf {

class PreferencesSystem final : public System {
public:
    void OnFrameEnd(World& world) override;
};

// Opens the store kept in `file` (the app passes <data dir>/prefs.json), makes it
// Preferences::Instance() and adds the PreferencesSystem to the world (once).
void InstallPreferences(World& world, const std::string& file);

}  // namespace gf
