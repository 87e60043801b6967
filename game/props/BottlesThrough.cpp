/*
 * Keeps one tracked bottle cycling through throw, fall and parking. The start collects the
 * children and schedules a delayed first throw; from then on the physics tick watches lastBottle_,
 * parking it once it has fallen or replacing it once it is gone. Both paths go through
 * ThroughBottle, which collects the children afresh, so bottles broken since the last throw drop
 * out of the draw.
 */
#include "game/props/BottlesThrough.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace glassfire {

void BottlesThrough::Reflect(gf::TypeBuilder<BottlesThrough>& t) {
    t.Field("stateData", &BottlesThrough::stateData)
        .Field("spawnPos", &BottlesThrough::spawnPos)
        .Op("ThroughBottle", &BottlesThrough::ThroughBottle);
}

void BottlesThrough::OnStart() {
    if (!stateData) gf::log::Error("{}: BottlesThrough has no stateData; it throws only its first bottle", gameObject().path());
    if (spawnPos.empty() || !spawnPos[0])
        gf::log::Error("{}: BottlesThrough needs launch points (spawnPos); nothing is thrown", gameObject().path());
    CollectBottles();
    if (!bottles_.empty()) StartSequence(FirstThrow());
}

gf::Sequence BottlesThrough::FirstThrow() {
    co_await gf::Wait(kFirstThrowDelay);
    // Play may have begun first and thrown already: that bottle stays the one tracked.
    if (!lastBottle_) ThroughBottle();
}

void BottlesThrough::CollectBottles() {
    bottles_.clear();
    for (gf::GameObject* child : gameObject().children())
        if (!child->destroyed()) bottles_.emplace_back(child);
}

// The count > 1 test keeps a single choice from looping forever. With count 3 and last 2, draws of
// 2 are rejected until 0 or 1 comes up. If the list has shrunk below last, the first draw stands.
int BottlesThrough::DrawOther(int count, int last) {
    int index = gf::random::Range(0, count);
    while (count > 1 && index == last) index = gf::random::Range(0, count);
    return index;
}

void BottlesThrough::ThroughBottle() {
    CollectBottles();
    if (bottles_.empty()) return;
    if (spawnPos.empty()) return;
    // Both remembered indices start at 0, so where there is a choice the first throw takes an
    // entry other than 0.
    lastIndx_ = DrawOther(int(spawnPos.size()), lastIndx_);
    lastBottleIndx_ = DrawOther(int(bottles_.size()), lastBottleIndx_);
    const gf::Ref<gf::GameObject>& point = spawnPos[std::size_t(lastIndx_)];
    if (!point) {
        gf::log::Error("{}: BottlesThrough launch point {} is missing; no throw", gameObject().path(), lastIndx_);
        return;
    }
    gf::GameObject& bottle = *bottles_[std::size_t(lastBottleIndx_)];
    // The lift matches the one in the landing test. From a first point at y = 2 the bottle starts
    // at 2.5, and the test for below 2.5 does not park it before it has flown.
    bottle.transform().SetPosition(point->transform().position() + glm::vec3(0.0f, kLift, 0.0f));
    bottle.SetActive(true);
    if (gf::Rigidbody* body = bottle.GetComponent<gf::Rigidbody>()) {
        body->isKinematic = false;  // woken from its parking place
        // Leftover speed is cleared before the impulse, so the launch speed depends on the mass
        // alone: 20 units per second at mass 1, 10 at mass 2.
        body->velocity = glm::vec3(0.0f);
        body->AddImpulse(glm::vec3(0.0f, kImpulse, 0.0f));
        body->angularVelocity = kSpin;
    } else {
        gf::log::Error("{}: bottle {} has no Rigidbody; it is placed but not thrown", gameObject().path(), bottle.name);
    }
    lastBottle_ = &bottle;
}

void BottlesThrough::OnFixedUpdate() {
    if (!stateData || stateData->gameState() != GAMESTATE::PLAYING || bottles_.empty()) return;
    if (spawnPos.empty() || !spawnPos[0]) return;
    if (Exists(lastBottle_)) {
        // Read from the first point on every tick, whichever point launched the bottle, so the
        // landing height follows that point if it moves.
        const float landing = spawnPos[0]->transform().position().y + kLift;
        if (lastBottle_->transform().position().y < landing) {
            // Parking must come first: the throw replaces lastBottle_, and with a single bottle it
            // picks this same one again and has to wake it.
            Park(*lastBottle_);
            ThroughBottle();
        }
    } else {
        ThroughBottle();
    }
}

void BottlesThrough::Park(gf::GameObject& bottle) {
    // At rest out of view: kinematic, so it neither falls nor gets pushed until thrown again.
    bottle.transform().SetPosition(kParking);
    if (gf::Rigidbody* body = bottle.GetComponent<gf::Rigidbody>()) {
        body->velocity = glm::vec3(0.0f);
        body->angularVelocity = glm::vec3(0.0f);
        body->isKinematic = true;
    }
}

}  // namespace glassfire
