#pragma once
// The front end's small pictures, drawn here and written as PNG files under
// assets/textures/ui: star-count strips, a disc for map buttons, a coin, a padlock for
// locked levels, a vignette and the promotion banners.
#include <string>

namespace frontgen {

// Writes every picture; false when one could not be written.
bool WriteSprites(const std::string& assetDir);

// Texture names (below assets/textures) of the pictures above.
std::string StarsSprite(int stars);  // 0..3 filled of three
inline constexpr const char* kDiscSprite = "ui/disc.png";
inline constexpr const char* kCoinSprite = "ui/coin.png";
inline constexpr const char* kVignetteSprite = "ui/vignette.png";
inline constexpr const char* kLockSprite = "ui/lock.png";
std::string PromoSprite(int index);  // 0..1
inline constexpr int kPromoCount = 2;

}  // namespace frontgen
