#pragma once
// The practice range: the level's surroundings with a shooting table, shelves of bottles
// that stand up again after they break, the handgun in first person and its HUD. No
// timer, no stars, no pay; Back (or Esc) returns to the menu behind the loading screen.
#include <string>

#include "Builders.h"

namespace levelgen {

J BuildRangeScene();
// The range's always-playing state asset, its bottle template and the gun's animation.
bool WriteRangeAssets(const std::string& assetDir);

}  // namespace levelgen
