/*
 * Resolves the folder for player data and the root of the asset tree, and keeps each in a string
 * global where empty means not chosen yet. The first DataDir or AssetDir call fills its string and
 * later calls return it, while a setter replaces it outright. Asset goes through AssetDir, so it
 * can trigger that first search.
 */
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
        // SDL allocates the returned string, so it is copied and then released with SDL_free.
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

std::string FindAssetDir(const char* override, const std::string& exeDir, const std::string& builtIn) {
    if (override && *override) return override;
    std::error_code ec;
    const std::filesystem::path installed = std::filesystem::path(exeDir) / ".." / "share" / "glassfire";
    // With no executable folder the candidate would be relative to the working directory, so it is
    // skipped. With /opt/g/bin/ it is /opt/g/bin/../share/glassfire, returned as
    // /opt/g/share/glassfire.
    if (!exeDir.empty() && std::filesystem::is_directory(installed, ec)) return installed.lexically_normal().string();
    return builtIn;
}

const std::string& AssetDir() {
    if (g_assetDir.empty()) {
        std::string exeDir;
        if (char* base = SDL_GetBasePath()) {
            exeDir = base;
            SDL_free(base);
        }
        g_assetDir = FindAssetDir(std::getenv("GLASSFIRE_ASSETS"), exeDir, GF_ASSET_DIR);
    }
    return g_assetDir;
}

void SetAssetDir(const std::string& dir) { g_assetDir = dir; }

std::string Asset(const std::string& relative) {
    return (std::filesystem::path(AssetDir()) / relative).string();
}

}  // namespace gf::paths
