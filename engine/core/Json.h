#pragma once
// JSON helpers shared by scene files, assets and the driver.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/JsonFwd.h"

namespace gf {

Json ToJson(const glm::vec2& v);
Json ToJson(const glm::vec3& v);
Json ToJson(const glm::vec4& v);
// Reads [x, y(, z(, w))] or {"x":..,"y":..}; false when the shape is wrong.
bool FromJson(const Json& j, glm::vec2& out);
bool FromJson(const Json& j, glm::vec3& out);
bool FromJson(const Json& j, glm::vec4& out);

}  // namespace gf
