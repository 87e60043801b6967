#include "engine/core/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"

#ifndef GF_ASSET_DIR
#define GF_ASSET_DIR "assets"
#endif

namespace gf::paths {
namespace {
std::string g_dataDir;
std::string g_assetDir;
}  // namespace

const std::string& DataDir() {
    if (g_dataDir.empty()) {
        if (char* pref = SDL_GetPrefPath("glassfire", "glassfire")) {
            g_dataDir = pref;
            SDL_free(pref);
        } else {
            g_dataDir = (std::filesystem::temp_directory_path() / "glassfire").string();
            log::Warn("no per-user data folder ({}); using {}", SDL_GetError(), g_dataDir);
        }
        std::error_code ec;
        std::filesystem::create_directories(g_dataDir, ec);
    }
    return g_dataDir;
}

void SetDataDir(const std::string& dir) {
    g_dataDir = dir;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) log::Error("cannot create data folder {}: {}", dir, ec.message());
}

const std::string& AssetDir() {
    if (g_assetDir.empty()) {
        const char* env = std::getenv("GLASSFIRE_ASSETS");
        g_assetDir = env && *env ? env : GF_ASSET_DIR;
    }
    return g_assetDir;
}

void SetAssetDir(const std::string& dir) { g_assetDir = dir; }

std::string Asset(const std::string& relative) {
    return (std::filesystem::path(AssetDir()) / relative).string();
}

}  // namespace gf::paths
