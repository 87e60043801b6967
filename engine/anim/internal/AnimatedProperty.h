#pragma once
// One property that clips animate: a transform part (the local rotation as Euler degrees,
// "rotation", or as a quaternion, "localRotation"), the active flag, a component's
// enabled flag (typed, fast), or a registered field read and written through the
// registry as JSON (a number, a bool, or a vector/colour of up to four numbers).
#include <array>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace gf {

struct FieldInfo;

class AnimatedProperty {
public:
    using Values = std::array<float, 4>;

    // The property named by (component, property) on the object; nullopt with the reason.
    static std::optional<AnimatedProperty> Resolve(GameObject& object, const std::string& component,
                                                   const std::string& property, std::string& error);

    int channels() const { return channels_; }
    // Euler angles in degrees: blended values stay near the animated ones.
    bool isAngle() const { return kind_ == Kind::Rotation; }
    // A local rotation as a quaternion (x, y, z, w): blended on the same hemisphere, then normalised.
    bool isQuaternion() const { return kind_ == Kind::Quaternion; }
    // False once the object or component is gone.
    bool alive() const;
    bool SameAs(const AnimatedProperty& other) const;

    Values Read() const;
    void Write(const Values& values) const;

private:
    enum class Kind { Position, Rotation, Quaternion, Scale, Active, Enabled, Field };
    enum class Shape { Number, Integer, Bool, Array };

    Kind kind_ = Kind::Position;
    Shape shape_ = Shape::Number;
    int channels_ = 3;
    Ref<GameObject> object_;
    Ref<Component> component_;
    const FieldInfo* field_ = nullptr;
};

}  // namespace gf
