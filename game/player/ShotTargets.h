#pragma once
// What a shot needs to know about its target: which broken-glass template a bottle's name
// asks for, and where a world point falls on the HUD canvas.
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace gf {
class Camera;
}

namespace glassfire {

// The digits of the name joined into one decimal number ("Bottle_12" gives 12, "B3x1"
// gives 31); nullopt when the name has no digit or the number does not fit an int.
std::optional<int> BrokenGlassNumber(std::string_view objectName);

// The camera's view of a world point on a canvas of canvasSize units, relative to the
// canvas's centre (the origin the hit marker is placed from).
glm::vec2 CanvasPosition(const gf::Camera& camera, glm::vec2 canvasSize, const glm::vec3& world);

}  // namespace glassfire
