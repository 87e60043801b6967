#pragma once
// Base of everything a scene or asset file can reference, and the weak handle to it.
// A Ref reads as empty once its object is deleted, so "does it still exist?" is `if (ref)`.
#include <cstddef>
#include <memory>
#include <type_traits>

namespace gf {

class Object {
public:
    Object() : token_(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *token_ = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<Object*>& Token() const { return token_; }

private:
    std::shared_ptr<Object*> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) token_ = static_cast<const Object*>(object)->Token();
    }
    template <class U>
        requires std::is_base_of_v<T, U>
    Ref(const Ref<U>& other) : token_(other.token_) {}

    T* get() const {
        if (!token_ || !*token_) return nullptr;
        // Sound: a Ref<T> is only ever made from a T* or from a Ref of a subclass.
        return static_cast<T*>(*token_);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { token_.reset(); }

private:
    template <class U>
    friend class Ref;
    std::shared_ptr<Object*> token_;
};

// Downcasts a handle when the object is of type T; empty otherwise.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace gf
