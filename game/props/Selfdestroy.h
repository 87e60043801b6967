#pragma once
// Removes its own object once `timer` seconds of scaled frame time have passed.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class Selfdestroy : public gf::Component {
public:
    float timer = 0.5f;  // seconds left

    static void Reflect(gf::TypeBuilder<Selfdestroy>& t);

protected:
    void OnUpdate() override;
};

}  // namespace glassfire
