#pragma once
// A visible bullet: moves fspeed units along its facing every frame (per frame, not per
// second), turning to face LastBottle while that exists. When its trigger touches a
// bottle it sets normal time (scale 1, physics step 0.02 s), raises FinalShotEvent then
// OnShoot, and destroys itself 0.1 s of game clock later; other contacts change nothing.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class GameEvent;

class BulletAction : public gf::Component {
public:
    static constexpr float kFixedStep = 0.02f;     // seconds of game clock per physics tick at scale 1
    static constexpr double kRemoveDelay = 0.1;    // seconds of game clock after a bottle contact

    GameEvent* FinalShotEvent = nullptr;
    GameEvent* OnShoot = nullptr;
    gf::Ref<gf::GameObject> LastBottle;  // the bottle to home on; may be empty
    float fspeed = 0.5f;                 // world units per frame

    void OnTriggerEnter(gf::Collider& other) override;
    // The delayed removal.
    void Destroythis();

    static void Reflect(gf::TypeBuilder<BulletAction>& t);

protected:
    void OnUpdate() override;
};

}  // namespace glassfire
