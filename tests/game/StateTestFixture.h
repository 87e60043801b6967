#pragma once
// A fresh world, an empty in-memory preferences store and no shared data assets for each
// test of the game's state, level records and save store.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferences.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"

namespace glassfire::test {

class StateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the objects of a scene given as JSON text ({"objects": [...]}); fails the test
    // on load errors.
    void AddScene(const std::string& sceneJson);
    // A new world in place of the old one, the preferences kept (the game started again).
    void RestartWorld();

    gf::MemoryPreferences& prefs() { return *prefs_; }
    gf::World& world() { return *world_; }

private:
    std::unique_ptr<gf::World> world_;
    gf::MemoryPreferences* prefs_ = nullptr;  // owned by gf::Preferences
};

}  // namespace glassfire::test
