#pragma once
// Where a single-instance service is found: the live one once it has offered itself, or
// nothing. A service that lives on a scene object passes that object as its owner, so the
// slot empties by itself when the object is deleted (no call into a destroyed service).
#include <memory>

#include "engine/scene/Object.h"

namespace glassfire {

template <class I>
class ServiceSlot {
public:
    // owner == nullptr: the service stays until Withdraw (tests, plain objects).
    void Provide(I* service, const gf::Object* owner) {
        service_ = service;
        owner_ = owner ? owner->Token() : nullptr;
    }
    // Only the service provided now can withdraw; an older one leaving changes nothing.
    void Withdraw(const I* service) {
        if (service != service_) return;
        service_ = nullptr;
        owner_.reset();
    }
    I* live() const {
        if (owner_ && !*owner_) return nullptr;
        return service_;
    }

private:
    I* service_ = nullptr;
    std::shared_ptr<gf::Object*> owner_;
};

}  // namespace glassfire
