#pragma once
// Where the game reads assets and writes player data.
#include <string>

namespace gf::paths {

// Per-user data folder (XDG rules through SDL), or the --data-dir override. Created on demand.
const std::string& DataDir();
void SetDataDir(const std::string& dir);

// Root of the asset tree, chosen once by FindAssetDir for this executable (SDL's base path).
const std::string& AssetDir();
// Where the assets are: `override` (GLASSFIRE_ASSETS) when set; else share/glassfire beside the
// executable's bin/ folder when that is a folder (an installed tree); else `builtIn`, the
// source tree's assets/ the build was made from. The caller checks that the answer exists.
std::string FindAssetDir(const char* override, const std::string& exeDir, const std::string& builtIn);
void SetAssetDir(const std::string& dir);
std::string Asset(const std::string& relative);

}  // namespace gf::paths
