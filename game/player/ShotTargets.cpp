/*
 * Two stateless helpers for a shot: one folds the digits of a name into a number, the other turns
 * a camera's viewport fractions into canvas units.
 */
#include "game/player/ShotTargets.h"

#include <limits>

#include "engine/render/Camera.h"

namespace glassfire {

std::optional<int> BrokenGlassNumber(std::string_view objectName) {
    bool anyDigit = false;
    long long number = 0;
    for (char c : objectName) {
        if (c < '0' || c > '9') continue;
        anyDigit = true;
        number = number * 10 + (c - '0');
        // Tested after every digit, so the long long stays far from overflow however long the name
        // is.
        if (number > std::numeric_limits<int>::max()) return std::nullopt;
    }
    if (!anyDigit) return std::nullopt;
    return int(number);
}

glm::vec2 CanvasPosition(const gf::Camera& camera, glm::vec2 canvasSize, const glm::vec3& world) {
    const glm::vec3 viewport = camera.WorldToViewportPoint(world);
    // Viewport 0.5 lands on 0; on a canvas 800 wide, x = 1 gives 400.
    return glm::vec2(viewport.x * canvasSize.x - canvasSize.x * 0.5f, viewport.y * canvasSize.y - canvasSize.y * 0.5f);
}

}  // namespace glassfire
