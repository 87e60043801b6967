#pragma once
// The on-screen fire control: runs its actions when a pointer goes down on it, so holding
// it fires once and lifting fires nothing.
#include "engine/scene/ActionList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"
#include "engine/ui/PointerEvents.h"

namespace glassfire {

class FireButton : public gf::Component, public gf::PointerDownHandler {
public:
    gf::ActionList myEvent;  // set in the scene: the fire action

    void OnPointerDown(gf::PointerEventData& event) override;

    static void Reflect(gf::TypeBuilder<FireButton>& t);
};

}  // namespace glassfire
