#pragma once
// The surroundings of each map section: ground, backstops, scenery, sky and sun. Each is a
// template file (assets/templates/settings/<name>.json) that every level of its sections
// holds; its LevelSetting paints the sky and sets the sun when the level comes on.
#include <string>

#include "Builders.h"

namespace levelgen {

// An instance of the setting of map section `section` (0-based) for a level's content.
J SettingOf(int section);
// The setting's name as the level table shows it ("Desert", "Canyon", ...).
std::string SettingName(int section);
bool WriteSettings(const std::string& assetDir);
// "Range": the desert's ground and scenery, for a scene of its own.
J BuildRange();

}  // namespace levelgen
