#pragma once
// An axis-aligned rectangle: min corner and size. Units are whatever the caller's space is
// (canvas units for layout, pixels for screen rectangles).
#include <array>

#include <glm/glm.hpp>

namespace gf {

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 center() const { return min + size * 0.5f; }
    float width() const { return size.x; }
    float height() const { return size.y; }
    // Edges included, so a point on the border of two touching rectangles hits both.
    bool Contains(const glm::vec2& p) const {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
    // Bottom-left, top-left, top-right, bottom-right.
    std::array<glm::vec2, 4> Corners() const {
        return {min, glm::vec2(min.x, min.y + size.y), min + size, glm::vec2(min.x + size.x, min.y)};
    }
    bool operator==(const Rect&) const = default;

    // The smallest rectangle holding the four points.
    static Rect Bounding(const std::array<glm::vec2, 4>& points) {
        glm::vec2 lo = points[0], hi = points[0];
        for (const glm::vec2& p : points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return {lo, hi - lo};
    }
};

}  // namespace gf
