/*
 * Converts between Euler angles and quaternions, and computes world-space poses by walking up the
 * parent chain on each call. Only the local position, rotation and scale are stored, so nothing
 * has to be refreshed after a change, but a world query costs one step per ancestor. The world
 * setters convert the wanted value into the parent's space and write the local field.
 */
#include "engine/scene/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"

namespace gf {

glm::quat EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
// Maps an angle into [0, 360): -90 stays -90 after fmod and then becomes 270. Results from
// 359.9999 up turn into 0, so a tiny negative rounding error does not read as almost a full turn.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 359.9999f) d = 0.0f;
    return d;
}
}  // namespace

glm::vec3 QuatToEuler(const glm::quat& qIn) {
    // Decompose R = Ry * Rx * Rz. R(row, col) is m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // The two entries are sin y * cos x and cos y * cos x, so this is |cos x|. As it is never
    // negative, x lies in [-90, 90] degrees before wrapping.
    const float cx = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);  // R(0,2), R(2,2)
    const float x = std::atan2(-m[2][1], cx);                             // R(1,2) = -sin x
    float y, z;
    if (cx > 1e-6f) {
        y = std::atan2(m[2][0], m[2][2]);
        // z from Ry^T * R = Rx * Rz, whose first row is (cos z, -sin z, 0) whatever x is:
        // exact near the poles, where reading z off R directly loses it.
        const float cy = std::cos(y), sy = std::sin(y);
        z = std::atan2(-(cy * m[1][0] - sy * m[1][2]), cy * m[0][0] - sy * m[0][2]);
    } else {
        // Gimbal lock: put all of the turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // With x at 90 or -90 degrees, y and z turn about the same axis and only their combination
        // is defined, so z can be fixed at 0.
        z = 0.0f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::LocalToWorld() const {
    const Transform* p = parent();
    return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

// Needs a non-zero scale on every axis up the chain, or the matrix has no inverse.
glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& world) {
    const Transform* p = parent();
    // Solves parent * local = world for local. Normalizing keeps rounding errors from building up
    // over repeated turns.
    localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
}

glm::vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * localScale : localScale;
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    const glm::quat turn = EulerToQuat(eulerDegrees);
    // A self turn multiplies on the right and so acts about the object's own axes; a world turn
    // goes on the left of the world rotation.
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    // The axis may have any length except zero, which cannot be normalized.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        localRotation = glm::normalize(localRotation * turn);
    else
        SetRotation(turn * rotation());
}

void Transform::Translate(const glm::vec3& offset, Space space) {
    // A self offset is rotated but not scaled, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    const glm::vec3 f = glm::normalize(dir);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);  // up hint parallel to the view
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The columns are the images of local x, y and z, so forward() returns f afterwards.
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return rotation() * local; }

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

}  // namespace gf
