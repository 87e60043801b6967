/*
 * Flies a bullet forward each frame, steering it at LastBottle, until its trigger meets an object
 * tagged as a bottle, which restores the clock, raises the events and schedules the removal.
 */
#include "game/player/BulletAction.h"

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "game/state/GameEvent.h"

namespace glassfire {

void BulletAction::Reflect(gf::TypeBuilder<BulletAction>& t) {
    t.Field("FinalShotEvent", &BulletAction::FinalShotEvent)
        .Field("OnShoot", &BulletAction::OnShoot)
        .Field("LastBottle", &BulletAction::LastBottle)
        .Field("fspeed", &BulletAction::fspeed)
        .Op("Destroythis", &BulletAction::Destroythis);
}

void BulletAction::OnUpdate() {
    // Turned before the move, so this frame's step already heads for the bottle; once that is
    // gone, the last heading is kept.
    if (LastBottle && !LastBottle->destroyed()) transform().LookAt(LastBottle->transform().position());
    transform().Translate(glm::vec3(0.0f, 0.0f, fspeed), gf::Space::Self);
}

void BulletAction::OnTriggerEnter(gf::Collider& other) {
    if (other.tag() != "bottle") return;
    // A slow-motion shot ends at the bottle.
    gf::Time& time = world().time();
    time.timeScale = 1.0f;
    time.fixedDeltaTime = kFixedStep * time.timeScale;
    if (FinalShotEvent) FinalShotEvent->Raise();
    if (OnShoot) OnShoot->Raise();
    Invoke("Destroythis", kRemoveDelay);
}

void BulletAction::Destroythis() { world().Destroy(&gameObject()); }

}  // namespace glassfire
