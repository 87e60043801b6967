/*
 * Converts glm vectors to JSON arrays and back; the readers share one template that takes an array
 * or an object with named components.
 */
#include "engine/core/Json.h"

namespace gf {

Json ToJson(const glm::vec2& v) { return Json::array({v.x, v.y}); }
Json ToJson(const glm::vec3& v) { return Json::array({v.x, v.y, v.z}); }
Json ToJson(const glm::vec4& v) { return Json::array({v.x, v.y, v.z, v.w}); }

namespace {
// Writes to out as it goes, so a false return may leave the first components changed: [1, "a"]
// sets x to 1 and then fails.
template <int N>
bool ReadFloats(const Json& j, float* out) {
    static const char* kKeys[] = {"x", "y", "z", "w"};
    if (j.is_array()) {
        // An array must have exactly N entries, while an object may carry extra keys.
        if (j.size() != std::size_t(N)) return false;
        for (int i = 0; i < N; ++i) {
            if (!j[std::size_t(i)].is_number()) return false;
            out[i] = j[std::size_t(i)].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        for (int i = 0; i < N; ++i) {
            auto it = j.find(kKeys[i]);
            if (it == j.end() || !it->is_number()) return false;
            out[i] = it->get<float>();
        }
        return true;
    }
    return false;
}
}  // namespace

bool FromJson(const Json& j, glm::vec2& out) { return ReadFloats<2>(j, &out.x); }
bool FromJson(const Json& j, glm::vec3& out) { return ReadFloats<3>(j, &out.x); }
bool FromJson(const Json& j, glm::vec4& out) { return ReadFloats<4>(j, &out.x); }

}  // namespace gf
