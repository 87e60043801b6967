#pragma once
// The keys of one joint of a skinned character: translation, rotation (unit quaternions,
// slerped along the shorter arc) and scale, each with its own key times, in the joint's
// local space. A part without keys is not animated. In clip files:
//
//   "joints": [{"path": "Hips/Spine",
//               "translation": [[0, 0, 0.1, 0], [1, 0, 0.12, 0]],     time, x, y, z
//               "rotation": [[0, 0, 0, 0, 1], [0.5, 0.2, 0, 0, 0.98]],  time, x, y, z, w
//               "scale": [[0, 1, 1, 1]]}]
//
// Between keys translation and scale are linear; before the first and after the last key
// the end key holds.
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/JsonFwd.h"

namespace gf {

template <class T>
struct JointKeys {
    std::vector<float> times;  // seconds, rising
    std::vector<T> values;

    bool empty() const { return times.empty(); }
    float endTime() const { return times.empty() ? 0.0f : times.back(); }
    T Sample(float t) const;
};

struct JointTrack {
    std::string path;  // the joint's object, relative to the animated object
    JointKeys<glm::vec3> translation;
    JointKeys<glm::quat> rotation;
    JointKeys<glm::vec3> scale;

    float endTime() const;
    // Reads the form above; false with a message when it is malformed.
    static bool FromJson(const Json& j, JointTrack& out, std::string& error);
    Json ToJson() const;
};

}  // namespace gf
