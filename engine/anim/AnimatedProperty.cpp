/*
 * Binds a component name and a property name to one value on a GameObject, then moves that value
 * as up to four floats. Resolve does the name lookups once and records a kind, plus a shape and
 * channel count for reflected fields; Read and Write only switch on what it recorded. Both
 * dereference the object, and for some kinds the component, without a check, so alive() has to
 * hold before either is called.
 */
#include "engine/anim/internal/AnimatedProperty.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Json.h"
#include "engine/scene/Registry.h"

namespace gf {

// On failure this fills error and returns nullopt; on success error is left untouched. "Transform"
// and "GameObject" are matched by name before the component lookup.
std::optional<AnimatedProperty> AnimatedProperty::Resolve(GameObject& object, const std::string& component,
                                                          const std::string& property, std::string& error) {
    AnimatedProperty p;
    p.object_ = &object;
    if (component == "Transform") {
        if (property == "position") p.kind_ = Kind::Position;
        else if (property == "rotation") p.kind_ = Kind::Rotation;
        else if (property == "localRotation") {
            p.kind_ = Kind::Quaternion;
            p.channels_ = 4;
        }
        else if (property == "scale") p.kind_ = Kind::Scale;
        else {
            error = fmt::format("Transform has no property '{}' (position, rotation, localRotation, scale)", property);
            return std::nullopt;
        }
        return p;
    }
    if (component == "GameObject") {
        if (property != "active") {
            error = fmt::format("GameObject has no property '{}' (active)", property);
            return std::nullopt;
        }
        p.kind_ = Kind::Active;
        p.channels_ = 1;
        return p;
    }
    Component* c = object.GetComponent(component);
    if (!c || !c->type()) {
        error = fmt::format("'{}' has no component {}", object.path(), component);
        return std::nullopt;
    }
    p.component_ = c;
    // Tested before the field lookup, so a reflected field called "enabled" would not be reached
    // through this path.
    if (property == "enabled") {
        p.kind_ = Kind::Enabled;
        p.channels_ = 1;
        return p;
    }
    p.kind_ = Kind::Field;
    p.field_ = c->type()->FindField(property);
    if (!p.field_) {
        error = fmt::format("{} has no field '{}'", component, property);
        return std::nullopt;
    }
    // The field's current JSON tells its shape.
    const Json now = p.field_->ToJson(static_cast<const Object*>(c), WriteContext{});
    if (now.is_boolean()) {
        p.shape_ = Shape::Bool;
        p.channels_ = 1;
    } else if (now.is_number()) {
        // The shape is fixed here from the value's JSON type: 3.0 resolves as Number and keeps
        // fractions, while 3 resolves as Integer and is rounded on every write.
        p.shape_ = now.is_number_float() ? Shape::Number : Shape::Integer;
        p.channels_ = 1;
    } else if (now.is_array() && !now.empty() && now.size() <= 4 &&
               std::all_of(now.begin(), now.end(), [](const Json& n) { return n.is_number(); })) {
        // The current length becomes the channel count, so [0.1, 0.2, 0.3] gives three channels
        // and Write sends back three elements.
        p.shape_ = Shape::Array;
        p.channels_ = int(now.size());
    } else {
        error = fmt::format("{}.{} is not a number, a bool or a vector", component, property);
        return std::nullopt;
    }
    return p;
}

// Transform properties and the active flag hold no component, so the object alone decides for
// them; Enabled and Field also need the component to still exist.
bool AnimatedProperty::alive() const {
    if (!object_ || object_->destroyed()) return false;
    return kind_ == Kind::Position || kind_ == Kind::Rotation || kind_ == Kind::Quaternion || kind_ == Kind::Scale ||
           kind_ == Kind::Active || bool(component_);
}

// Rotation and localRotation on one object compare as different, because their kinds differ even
// though both turn the same transform.
bool AnimatedProperty::SameAs(const AnimatedProperty& other) const {
    return kind_ == other.kind_ && object_ == other.object_ && component_ == other.component_ && field_ == other.field_;
}

AnimatedProperty::Values AnimatedProperty::Read() const {
    // Channels the property does not fill stay zero, as do array elements that are not numbers.
    Values v{0, 0, 0, 0};
    const Transform& t = object_->transform();
    switch (kind_) {
        case Kind::Position: {
            const glm::vec3 p = t.localPosition;
            return {p.x, p.y, p.z, 0};
        }
        case Kind::Rotation: {
            const glm::vec3 e = t.localEulerAngles();
            return {e.x, e.y, e.z, 0};
        }
        case Kind::Quaternion: {
            const glm::quat q = t.localRotation;
            return {q.x, q.y, q.z, q.w};
        }
        case Kind::Scale: {
            const glm::vec3 s = t.localScale;
            return {s.x, s.y, s.z, 0};
        }
        case Kind::Active:
            v[0] = object_->activeSelf() ? 1.0f : 0.0f;
            return v;
        case Kind::Enabled:
            v[0] = component_->enabled() ? 1.0f : 0.0f;
            return v;
        case Kind::Field: {
            const Json now = field_->ToJson(static_cast<const Object*>(component_.get()), WriteContext{});
            if (now.is_boolean()) v[0] = now.get<bool>() ? 1.0f : 0.0f;
            else if (now.is_number()) v[0] = now.get<float>();
            else if (now.is_array())
                for (std::size_t i = 0; i < now.size() && i < 4; ++i)
                    if (now[i].is_number()) v[i] = now[i].get<float>();
            return v;
        }
    }
    return v;
}

void AnimatedProperty::Write(const Values& v) const {
    Transform& t = object_->transform();
    switch (kind_) {
        case Kind::Position: t.localPosition = glm::vec3(v[0], v[1], v[2]); return;
        case Kind::Rotation: t.SetLocalEulerAngles(glm::vec3(v[0], v[1], v[2])); return;
        case Kind::Quaternion: {
            // The glm constructor takes w first, while the channels run x, y, z, w.
            const glm::quat q(v[3], v[0], v[1], v[2]);
            const float length = glm::length(q);
            // Incoming values need not have unit length, so they are normalised: (0, 0, 0, 2)
            // becomes the identity. Near zero length there is no direction to keep, and the old
            // rotation stays.
            if (length > 1e-6f) t.localRotation = q / length;
            return;
        }
        case Kind::Scale: t.localScale = glm::vec3(v[0], v[1], v[2]); return;
        // Flags travel as floats and switch at one half: 0.5 turns the object on, 0.49 turns it
        // off.
        case Kind::Active: object_->SetActive(v[0] >= 0.5f); return;
        case Kind::Enabled: component_->SetEnabled(v[0] >= 0.5f); return;
        case Kind::Field: break;
    }
    Json value;
    switch (shape_) {
        case Shape::Bool: value = v[0] >= 0.5f; break;
        // Rounds to nearest with halves away from zero, so 2.5 writes 3 and -2.5 writes -3.
        case Shape::Integer: value = int(std::lround(v[0])); break;
        case Shape::Number: value = v[0]; break;
        case Shape::Array:
            value = Json::array();
            for (int i = 0; i < channels_; ++i) value.push_back(v[std::size_t(i)]);
            break;
    }
    LoadContext ctx;
    ctx.file = "animation";
    ctx.objectPath = object_->path();
    // The value goes in as JSON through the field's own reader, which is why it was rebuilt above
    // in the shape found by Resolve.
    field_->read(static_cast<Object*>(component_.get()), value, ctx);
}

}  // namespace gf
