/*
 * Gives each test a world of its own with physics running, which the test fills with boxes and
 * bodies, moves on in fixed steps and probes with rays along +z. GoogleTest builds the fixture
 * anew for each test, so objects never carry over. The physics setup is done before a test body
 * runs.
 */
#pragma once
// A world with physics installed and helpers that place colliders and bodies.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/MeshSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Register.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace gf::test {

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        log::SetEcho(false);
        RegisterPhysicsTypes();
        InstallPhysics(world);
    }

    GameObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.0f), GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        // Set after parenting and in world space: a box at (-2, 0, 5) under a parent at (0, 0, 5)
        // stays at z 5.
        o.transform().SetPosition(position);
        o.AddComponent<BoxCollider>()->size = size;
        return o;
    }

    // A dynamic body without gravity unless asked, so that velocities stay easy to check.
    Rigidbody& Body(GameObject& object, float mass = 1.0f, bool gravity = false) {
        Rigidbody* rb = object.AddComponent<Rigidbody>();
        rb->mass = mass;
        rb->useGravity = gravity;
        return *rb;
    }

    void Step(int ticks = 1) {
        // A frame as long as the fixed step makes one tick one step of physics time.
        for (int i = 0; i < ticks; ++i) world.Frame(world.time().fixedDeltaTime);
    }

    std::optional<RaycastHit> RayZ(float x = 0.0f, float maxDistance = 100.0f, std::uint32_t mask = ~0u, bool triggers = false) {
        return Raycast(world, {x, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, maxDistance, mask, triggers);
    }

    World world;
};

}  // namespace gf::test
