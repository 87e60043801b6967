/*
 * Ties the preferences store to the world's frames: installing puts a file store in place, and
 * each frame's end flushes the current store.
 */
#include "engine/platform/internal/PreferencesSystem.h"

#include <memory>

#include "engine/platform/FilePreferences.h"
#include "engine/scene/World.h"

namespace gf {

void PreferencesSystem::OnFrameEnd(World&) { Preferences::Instance().Flush(); }

void InstallPreferences(World& world, const std::string& file) {
    Preferences::SetInstance(std::make_unique<FilePreferences>(file));
    if (!world.GetSystem<PreferencesSystem>()) world.AddSystem<PreferencesSystem>();
}

}  // namespace gf
