#pragma once
// Tosses the bottles under its node into the air one at a time, from launch points drawn
// at random (never the same point or bottle twice in a row while there is a choice). A
// bottle that falls back below launch height is parked out of view and the next one
// flies; a shot one is followed by the next on the next physics tick. Parking and new
// throws happen only while the game is playing; the first throw comes 1 s after the first
// frame whatever the state, or on the first playing physics tick if that comes first.
// The bottles are the node's direct children, each with a Rigidbody. A parked bottle is
// at rest (kinematic, no velocity) until it is thrown again.
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "game/state/GameState.h"

namespace glassfire {

class BottlesThrough : public gf::Component {
public:
    GameState* stateData = nullptr;
    std::vector<gf::Ref<gf::GameObject>> spawnPos;  // launch points; the first gives the landing height

    static constexpr float kLift = 0.5f;                       // world units above the launch point
    static constexpr float kImpulse = 20.0f;                   // newton seconds, straight up
    static constexpr glm::vec3 kSpin{1.0f, 1.0f, 1.0f};        // radians per second
    static constexpr glm::vec3 kParking{-17.0f, 13.0f, -15.0f};  // world position kept out of view
    static constexpr double kFirstThrowDelay = 1.0;            // seconds of game clock

    // One throw: a new launch point and a new bottle, placed, woken and kicked upwards.
    void ThroughBottle();

    const gf::Ref<gf::GameObject>& lastBottle() const { return lastBottle_; }

    static void Reflect(gf::TypeBuilder<BottlesThrough>& t);

protected:
    void OnStart() override;
    void OnFixedUpdate() override;

private:
    void CollectBottles();
    // Uniform in [0, count), drawn again while it equals `last` and there is a choice.
    static int DrawOther(int count, int last);
    bool Exists(const gf::Ref<gf::GameObject>& object) const { return object && !object->destroyed(); }

    gf::Sequence FirstThrow();
    void Park(gf::GameObject& bottle);

    std::vector<gf::Ref<gf::GameObject>> bottles_;
    int lastIndx_ = 0;
    int lastBottleIndx_ = 0;
    gf::Ref<gf::GameObject> lastBottle_;
};

}  // namespace glassfire
