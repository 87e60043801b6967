#pragma once
// The practice range's handgun: the gun in its moving parts (frame, slide, magazine with
// its top cartridge), muzzle flash, sparks and light, casing port and sound players, with
// its animation controller "handgun" and clips.
#include <string>

#include "Builders.h"

namespace levelgen {

// Paths of the range's player rig that the gun is wired to.
inline constexpr const char* kRangeViewPath = "Player/View";
inline constexpr const char* kRangeGunCameraPath = "Player/View/GunCamera";
inline constexpr const char* kRangeGunPath = "Player/View/Handgun";

// "Handgun", to sit under the view; `ammo` cartridges in a magazine.
J BuildRangeGun(int ammo);
bool WriteRangeGunAnimation(const std::string& assetDir);

}  // namespace levelgen
