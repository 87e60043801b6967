/*
 * Bobs a list of nodes from a single component. SetPositions prepares each entry by storing its
 * rest position and axis, and OnFixedUpdate uses these to place the node on a sine wave. The
 * stored values must be in place before the first tick, because nothing here captures them at
 * start.
 */
#include "game/props/UpDownPingPong.h"

#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace glassfire {

namespace {
// Indexed by DIRECTION.
constexpr std::array<glm::vec3, 4> kDirection{glm::vec3(0, 1, 0), glm::vec3(0, -1, 0), glm::vec3(1, 0, 0),
                                              glm::vec3(-1, 0, 0)};
}  // namespace

void ObjectsTrans::Reflect(gf::Fields<ObjectsTrans>& f) {
    f.Field("obj", &ObjectsTrans::obj)
        .Field("pingPongDir", &ObjectsTrans::pingPongDir)
        .Field("Length", &ObjectsTrans::Length)
        .Field("startPos", &ObjectsTrans::startPos)
        .Field("Speed", &ObjectsTrans::Speed)
        .Field("_direction", &ObjectsTrans::_direction)
        .Field("CanRotate", &ObjectsTrans::CanRotate)
        .Field("rotationSpeed", &ObjectsTrans::rotationSpeed);
}

void UpDownPingPong::Reflect(gf::TypeBuilder<UpDownPingPong>& t) {
    t.Field("childObjects", &UpDownPingPong::childObjects).Op("SetPositions", &UpDownPingPong::SetPositions);
}

// Takes the node's position at the moment of the call as the rest position, so a call made while
// the nodes are moving would store a displaced one.
void UpDownPingPong::SetPositions() {
    for (ObjectsTrans& entry : childObjects) {
        if (!entry.obj) continue;
        entry.startPos = entry.obj->transform().localPosition;
        // Converting to an unsigned type lets one comparison reject both ends: a negative value
        // becomes huge and fails the test just as 4 does.
        const auto axis = std::size_t(entry.pingPongDir);
        if (axis < kDirection.size()) {
            entry._direction = kDirection[axis];
        } else {
            // Only the axis is kept; the entry's startPos has already been updated.
            gf::log::Error("{}: UpDownPingPong entry {} has pingPongDir {}, not 0 to 3; its axis is kept",
                           gameObject().path(), entry.obj->path(), int(entry.pingPongDir));
        }
    }
}

void UpDownPingPong::OnFixedUpdate() {
    const double clock = world().time().gameClock;
    for (ObjectsTrans& entry : childObjects) {
        if (!entry.obj) continue;
        gf::Transform& node = entry.obj->transform();
        // The clock stays a double through the sine and only the result is narrowed. Length 2 and
        // Speed 1 give an offset of 2 at clock pi / 2.
        const float a = float(std::sin(clock * entry.Speed)) * entry.Length;
        // The position is absolute, but the turn below builds on the current rotation: offset 0.5
        // with rotationSpeed 4 adds 2 degrees on that tick, and negative offsets turn it back.
        // Normalizing keeps rounding errors from building up in the quaternion over many ticks.
        node.localPosition = entry.startPos + entry._direction * a;
        // Adding to the z Euler angle is a turn about the node's own z axis (q = qy*qx*qz).
        if (entry.CanRotate)
            node.localRotation =
                glm::normalize(node.localRotation * glm::angleAxis(glm::radians(a * entry.rotationSpeed), glm::vec3(0, 0, 1)));
    }
}

}  // namespace glassfire
