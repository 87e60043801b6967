#pragma once
// The run's one instance of a component, kept across scene loads: the first one to ask takes
// `instance` and its object survives every load; a later copy (a scene loaded again brings
// one) logs and removes its own object. The instance slot reads empty once its object goes.
#include "engine/scene/Component.h"

namespace gf {

// Logs that `copy` meets a live instance and removes the copy's object.
void RemoveLaterCopy(Component& copy);

// True when `self` is the instance (now or already); false for a copy, whose object goes.
template <class T>
bool KeepAcrossLoads(T& self, Ref<T>& instance) {
    if (instance && instance.get() != &self) {
        RemoveLaterCopy(self);
        return false;
    }
    instance = &self;
    self.world().DontDestroyOnLoad(&self.gameObject());
    return true;
}

}  // namespace gf
