#pragma once
// A place on the practice range where a bottle stands: its copy of the bottle template is
// put up on the first frame, and again standUpDelay seconds after it was broken.
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class BottleStand : public gf::Component {
public:
    gf::Prefab bottle;          // the bottle to stand up, copied as a child of this object
    float standUpDelay = 3.0f;  // seconds of game clock from the break to the new bottle

    // The bottle standing now; empty while it is broken.
    gf::GameObject* current() const { return current_.get(); }

    static void Reflect(gf::TypeBuilder<BottleStand>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void StandUp();
    gf::Sequence StandUpLater();

    gf::Ref<gf::GameObject> current_;
    gf::SequenceHandle pending_;
};

}  // namespace glassfire
