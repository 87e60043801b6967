#pragma once
// Where the game reads assets and writes player data.
#include <string>

namespace gf::paths {

// Per-user data folder (XDG rules through SDL), or the --data-dir override. Created on demand.
const std::string& DataDir();
void SetDataDir(const std::string& dir);

// Root of the asset tree (assets/); GLASSFIRE_ASSETS overrides the built-in path.
const std::string& AssetDir();
void SetAssetDir(const std::string& dir);
std::string Asset(const std::string& relative);

}  // namespace gf::paths
