#pragma once
// Pieces every game test fixture uses.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

namespace glassfire::test {

// Counts how often its operation "Add" ran (bind it to a channel to count raises).
class Tally : public gf::Component {
public:
    int count = 0;
    void Add() { ++count; }
    static void Reflect(gf::TypeBuilder<Tally>& t) { t.Op("Add", &Tally::Add); }
};

// Adds the objects of a scene given as JSON text ({"objects": [...]}); fails the test on
// load errors.
inline void AddSceneOrFail(gf::World& world, const std::string& sceneJson) {
    const gf::SceneLoadResult result = world.AddSceneJson(gf::Json::parse(sceneJson), "test scene");
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

}  // namespace glassfire::test
