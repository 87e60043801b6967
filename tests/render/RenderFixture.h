/*
 * Gives headless rendering tests a fresh world, registered types and an 800 by 600 screen, plus a
 * helper that creates an object and returns its new component.
 */
#pragma once
// A world with the rendering types registered and a known screen size, for headless tests.
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Register.h"
#include "engine/scene/World.h"

namespace gf::test {

// The tolerance applies to each axis separately, not to the distance.
inline bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    return glm::all(glm::epsilonEqual(a, b, eps));
}

class RenderFixture : public ::testing::Test {
protected:
    RenderFixture() {
        log::SetEcho(false);
        RegisterRenderTypes();
        screen::SetSize(800, 600);
    }
    // The screen size outlives the fixture, so it is set again for later tests.
    ~RenderFixture() override { screen::SetSize(1280, 720); }

    template <class T>
    T& Add(const std::string& name, glm::vec3 position = glm::vec3(0.0f)) {
        GameObject& go = world.CreateObject(name);
        go.transform().localPosition = position;
        return *go.AddComponent<T>();
    }

    World world;
};

}  // namespace gf::test
