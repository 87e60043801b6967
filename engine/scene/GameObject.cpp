/*
 * Keeps a node's place in the scene tree, its active flag and its components, and resolves
 * slash-separated name paths. A parent's children_ and a child's parent_ mirror each other, so
 * reparenting edits both sides. The node's own fields are updated first and only then is the World
 * told, so it sees the finished change. Children are plain pointers, while components are owned
 * here.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace gf {

GameObject::GameObject(World& world, std::string objectName) : name(std::move(objectName)), world_(world), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    world_.RefreshActive(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Meeting this object on the way up means the new link would close a loop, and walks such as
    // root() and path() would never end.
    for (GameObject* p = newParent; p; p = p->parent_)
        if (p == this) {
            log::Error("cannot parent '{}' under its own child '{}'", path(), newParent->path());
            return;
        }
    // Read before parent_ changes, because the same values are put back under the new parent
    // below.
    const glm::vec3 pos = transform_.position();
    const glm::quat rot = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    GameObject* old = parent_;
    if (old) old->children_.erase(std::find(old->children_.begin(), old->children_.end(), this));
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    world_.OnParentChanged(*this, old);
    if (keepWorldPose) {
        transform_.SetPosition(pos);
        transform_.SetRotation(rot);
        const glm::vec3 ps = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
        // Divides out the parent's scale per axis: 2 under a parent of 4 gives 0.5, under -4 gives
        // -0.5. For a parent axis of 0 the floor avoids dividing by zero and the sign makes the
        // result 0.
        transform_.localScale = scale / glm::max(glm::abs(ps), glm::vec3(1e-6f)) * glm::sign(ps);
    }
    world_.RefreshActive(*this);
}

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots();
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : int(it - list.begin());
}

void GameObject::SetSiblingIndex(int index) {
    if (!parent_) return;  // root order is creation order
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the erase, so with three children an index of 5 becomes 2, the end of the
    // remaining two.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    world_.StructureChanged();
}

GameObject* GameObject::root() {
    GameObject* at = this;
    while (at->parent_) at = at->parent_;
    return at;
}

std::string GameObject::path() const {
    std::string out = name;
    for (const GameObject* p = parent_; p; p = p->parent_) out = p->name + "/" + out;
    return out;
}

namespace {
// Matches the first segment here and recurses for the rest. Names may repeat: if the first "A" has
// no "B", a later sibling "A" is still tried for "A/B".
GameObject* FindFrom(const std::vector<GameObject*>& candidates, std::string_view rest) {
    const std::size_t slash = rest.find('/');
    const std::string_view head = rest.substr(0, slash);
    for (GameObject* c : candidates) {
        if (c->name != head) continue;
        if (slash == std::string_view::npos) return c;
        if (GameObject* found = FindFrom(c->children(), rest.substr(slash + 1))) return found;
    }
    return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view relativePath) const {
    if (relativePath.empty()) return const_cast<GameObject*>(this);
    return FindFrom(children_, relativePath);
}

GameObject* World::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // Unlike GameObject::Find, an empty path has no object to stand for.
    if (path.empty()) return nullptr;
    return FindFrom(roots_, path);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, const TypeInfo* type) {
    Component* raw = component.get();
    // Owner and type are set before the world hears of the component. The type is null when T was
    // never registered, hence the null check in GetComponent by name.
    raw->owner_ = this;
    raw->type_ = type;
    components_.push_back(std::move(component));
    world_.OnComponentAttached(*raw);
    return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (type.isAsset || !type.create) {
        log::Error("'{}' is not a component type that can be added", type.name);
        return nullptr;
    }
    std::unique_ptr<Object> made = type.create();
    return Attach(std::unique_ptr<Component>(static_cast<Component*>(made.release())), &type);
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = Registry::Instance().Find(typeName);
    if (!type) return nullptr;
    for (const auto& c : components_)
        if (!c->destroyed_ && c->type() && c->type()->IsA(*type)) return c.get();
    return nullptr;
}

}  // namespace gf
