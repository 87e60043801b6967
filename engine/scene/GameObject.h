#pragma once
// A node of the scene: name, tag, layer, active flag, transform, children and components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace gf {

class Component;
class World;
struct TypeInfo;

class GameObject : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    World& world() const { return world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // True from Destroy until the object is removed at the end of the frame.
    bool destroyed() const { return destroyed_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
    void SetParent(GameObject* parent, bool keepWorldPose = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    GameObject* root();
    // Names from the scene root joined by '/'.
    std::string path() const;
    // A child by relative path "A/B/C"; nullptr when missing.
    GameObject* Find(std::string_view relativePath) const;

    template <class T>
    T* AddComponent();
    Component* AddComponent(const TypeInfo& type);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    Component* Attach(std::unique_ptr<Component> component, const TypeInfo* type);
    bool ParentActive() const { return !parent_ || parent_->activeInHierarchy_; }

    World& world_;
    Transform transform_;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // set by the world once the object is placed
    bool destroyed_ = false;
    bool removing_ = false;  // being freed by the world's removal pass
    bool keepOnLoad_ = false;
    std::size_t slot_ = 0;  // index in the world's object list
};

}  // namespace gf

#include "engine/scene/Registry.h"
// After Registry.h: its tail reads Ref fields, which needs the codecs.
#include "engine/scene/Component.h"

namespace gf {

template <class T>
T* GameObject::AddComponent() {
    return static_cast<T*>(Attach(std::make_unique<T>(), Registry::Instance().Find<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

}  // namespace gf
