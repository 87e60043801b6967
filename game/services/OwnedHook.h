#pragma once
// A callback that a scene component installs on a service which outlives it: it counts as
// unset once its owner's object is deleted, so the service never calls into a gone scene.
#include <functional>
#include <memory>
#include <utility>

#include "engine/scene/Object.h"

namespace glassfire {

template <class Signature>
class OwnedHook {
public:
    // owner nullptr: until Clear (tests).
    void Set(std::function<Signature> fn, const gf::Object* owner) {
        fn_ = std::move(fn);
        owner_ = owner ? owner->Token() : nullptr;
    }
    void Clear() { Set(nullptr, nullptr); }
    explicit operator bool() const { return fn_ && !(owner_ && !*owner_); }
    template <class... A>
    void operator()(A&&... args) const {
        if (*this) fn_(std::forward<A>(args)...);
    }

private:
    std::function<Signature> fn_;
    std::shared_ptr<gf::Object*> owner_;
};

}  // namespace glassfire
