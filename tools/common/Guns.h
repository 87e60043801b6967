#pragma once
// Twelve distinct low-poly guns built from boxes and cylinders, one per catalogue slot.
// Each gun has three parts the player switches together: body, magazine, slider.
#include <string>

#include "tools/common/SceneJson.h"

namespace toolkit {

// "Gun_<slot>" with children "Body", "Magazine", "Slider", all on `layer`; the barrel
// points along +z and its muzzle is at MuzzleZ(slot).
J BuildGun(int slot, int layer);
float MuzzleZ(int slot);
float MuzzleY(int slot);

}  // namespace toolkit
