#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
// Axes: x right, y up, z forward. Angles at this interface are degrees.
// Euler angles (x, y, z) build the rotation that turns z first, then x, then y:
// q = qy * qx * qz, the order the game's scenes and props are authored in.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace gf {

class GameObject;

enum class Space { Self, World };

glm::quat EulerToQuat(const glm::vec3& degrees);
// Inverse of EulerToQuat, each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& q);

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    glm::vec3 localEulerAngles() const { return QuatToEuler(localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { localRotation = EulerToQuat(degrees); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorld() const;
    glm::mat4 WorldToLocal() const;

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& world);
    glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    // Product of the scales up the chain (ignores skew).
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void Translate(const glm::vec3& offset, Space space = Space::Self);
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = {0, 1, 0});

    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

private:
    GameObject& owner_;
};

}  // namespace gf
