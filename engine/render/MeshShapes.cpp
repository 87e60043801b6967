/*
 * Builds vertex and index data for simple shapes from arithmetic alone. Flat shapes are assembled
 * with AddGrid; round ones describe a (radius, height) profile and hand it to Lathe, which turns
 * it around the y axis and closes open ends with AddCap. BuildTube works apart from these,
 * sweeping a ring along a line into a mesh the caller owns. AddGrid and AddCap append to a mesh
 * and offset their indices by the vertices already there, so several pieces can share one mesh.
 * Each builder marks its mesh changed once the arrays are complete.
 */
#include "engine/render/MeshShapes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Log.h"

namespace gf::shapes {
namespace {

// A profile end with a radius at or below this counts as lying on the axis and gets no cap.
constexpr float kMinRadius = 1e-6f;

// Adds a grid of (cells + 1)^2 vertices on the rectangle centre ± right ± up, seen from
// outside with `right` to the right and `up` upwards; wound so cross(b - a, c - a) = normal.
void AddGrid(Mesh& m, glm::vec3 centre, glm::vec3 right, glm::vec3 up, glm::vec3 normal, int cells) {
    // Taken before any vertex is added, so a later grid refers to its own vertices: the second
    // face of Box starts at 4.
    const auto base = std::uint32_t(m.positions.size());
    const int n = cells + 1;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float u = float(i) / float(cells);
            const float v = float(j) / float(cells);
            // Maps 0..1 to -1..1, so `right` and `up` are half extents: with 10 cells and right =
            // (5, 0, 0), i = 3 gives u = 0.3 and x = -2.
            m.positions.push_back(centre + right * (u * 2.0f - 1.0f) + up * (v * 2.0f - 1.0f));
            m.normals.push_back(normal);
            m.uvs.push_back({u, v});
        }
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) {
            const std::uint32_t a = base + std::uint32_t(j * n + i);
            const std::uint32_t b = a + 1;             // to the right
            const std::uint32_t d = a + std::uint32_t(n);  // above
            const std::uint32_t c = d + 1;
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
        }
}

// 2D outward normal (radius, height) of the profile at point i, averaged over its segments.
glm::vec2 ProfileNormal(const std::vector<glm::vec2>& p, std::size_t i) {
    glm::vec2 sum(0.0f);
    auto addSegment = [&](std::size_t a, std::size_t b) {
        const glm::vec2 d = p[b] - p[a];
        const float len = glm::length(d);
        // The segment turned a quarter clockwise: a profile running upward, d = (0, 2), gives (1,
        // 0), away from the axis, while one listed top down would face inward. Dividing by the
        // length weighs both segments equally; one of almost no length has no direction and is
        // left out.
        if (len > 1e-9f) sum += glm::vec2(d.y, -d.x) / len;
    };
    if (i > 0) addSegment(i - 1, i);
    if (i + 1 < p.size()) addSegment(i, i + 1);
    const float len = glm::length(sum);
    return len > 1e-9f ? sum / len : glm::vec2(1.0f, 0.0f);
}

// The cap has vertices of its own instead of sharing the side's, because its normal points
// straight up or down and the edge has to stay hard.
void AddCap(Mesh& m, glm::vec2 point, int segments, bool top) {
    const auto centre = std::uint32_t(m.positions.size());
    const glm::vec3 normal{0.0f, top ? 1.0f : -1.0f, 0.0f};
    m.positions.push_back({0.0f, point.y, 0.0f});
    m.normals.push_back(normal);
    m.uvs.push_back({0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        const float a = glm::two_pi<float>() * float(j) / float(segments);
        m.positions.push_back({point.x * std::cos(a), point.y, point.x * std::sin(a)});
        m.normals.push_back(normal);
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int j = 0; j < segments; ++j) {
        const std::uint32_t r0 = centre + 1 + std::uint32_t(j);
        // Angles run from +x towards +z and cross(z, x) = y, so the top fan takes the later rim
        // vertex first to face up; the bottom fan reverses that.
        if (top) m.indices.insert(m.indices.end(), {centre, r0 + 1, r0});
        else m.indices.insert(m.indices.end(), {centre, r0, r0 + 1});
    }
}

std::vector<glm::vec2> Arc(glm::vec2 centre, float radius, float fromDeg, float toDeg, int steps) {
    std::vector<glm::vec2> out;
    // Both ends are included, so 16 steps give 17 points. `steps` is a divisor and must be above
    // zero; Sphere and Capsule raise it to at least 2.
    for (int i = 0; i <= steps; ++i) {
        const float a = glm::radians(fromDeg + (toDeg - fromDeg) * float(i) / float(steps));
        out.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return out;
}

Mesh Done(Mesh m) {
    m.MarkChanged();
    return m;
}

}  // namespace

Mesh Box() {
    Mesh m;
    const float h = 0.5f;
    const glm::vec3 x{h, 0, 0}, y{0, h, 0}, z{0, 0, h};
    // (centre, right, up) of each face seen from outside.
    AddGrid(m, -z, x, y, {0, 0, -1}, 1);
    AddGrid(m, z, -x, y, {0, 0, 1}, 1);
    AddGrid(m, x, z, y, {1, 0, 0}, 1);
    AddGrid(m, -x, -z, y, {-1, 0, 0}, 1);
    AddGrid(m, y, x, z, {0, 1, 0}, 1);
    AddGrid(m, -y, x, -z, {0, -1, 0}, 1);
    return Done(std::move(m));
}

Mesh Plane() {
    Mesh m;
    AddGrid(m, glm::vec3(0.0f), {5, 0, 0}, {0, 0, 5}, {0, 1, 0}, 10);
    return Done(std::move(m));
}

Mesh Quad() {
    Mesh m;
    AddGrid(m, glm::vec3(0.0f), {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1}, 1);
    return Done(std::move(m));
}

Mesh Sphere(int segments, int rings) {
    std::vector<glm::vec2> profile = Arc({0.0f, 0.0f}, 0.5f, -90.0f, 90.0f, std::max(rings, 2));
    // The cosine of 90 degrees is not exactly zero in floats; pinning both poles to the axis makes
    // their rings meet in one point.
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

Mesh Cylinder(int segments) { return Lathe({{0.5f, -1.0f}, {0.5f, 1.0f}}, segments); }

Mesh Capsule(int segments, int rings) {
    rings = std::max(rings, 2);
    // `rings` counts per half sphere: 8 gives two arcs of 9 points. The lower arc ends at (0.5,
    // -0.5) and the upper starts at (0.5, 0.5), so the segment between them becomes the straight
    // wall.
    std::vector<glm::vec2> profile = Arc({0.0f, -0.5f}, 0.5f, -90.0f, 0.0f, rings);
    const std::vector<glm::vec2> top = Arc({0.0f, 0.5f}, 0.5f, 0.0f, 90.0f, rings);
    profile.insert(profile.end(), top.begin(), top.end());
    profile.front().x = 0.0f;
    profile.back().x = 0.0f;
    return Lathe(profile, segments);
}

Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, bool caps) {
    Mesh m;
    if (profile.size() < 2 || segments < 3) {
        log::Error("lathe mesh needs at least 2 profile points and 3 segments (got {} and {})", profile.size(),
                   segments);
        return Done(std::move(m));
    }
    // Texture v runs with the length along the profile.
    std::vector<float> along(profile.size(), 0.0f);
    for (std::size_t i = 1; i < profile.size(); ++i) along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
    // If all points coincide the length is zero; dividing by 1 instead keeps v at 0.
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    const int ring = segments + 1;
    for (std::size_t i = 0; i < profile.size(); ++i) {
        const glm::vec2 n2 = ProfileNormal(profile, i);
        for (int j = 0; j <= segments; ++j) {
            // Angle grows to the right seen from outside (from -z, +x is right).
            const float a = glm::two_pi<float>() * float(j) / float(segments) - glm::half_pi<float>();
            const float c = std::cos(a), s = std::sin(a);
            m.positions.push_back({profile[i].x * c, profile[i].y, profile[i].x * s});
            m.normals.push_back({n2.x * c, n2.y, n2.x * s});
            m.uvs.push_back({float(j) / float(segments), along[i] / total});
        }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i)
        for (int j = 0; j < segments; ++j) {
            const auto a = std::uint32_t(int(i) * ring + j);
            const std::uint32_t b = a + 1;
            const std::uint32_t d = a + std::uint32_t(ring);
            const std::uint32_t c = d + 1;
            // Where a ring lies on the axis, one triangle of each cell collapses to zero area. The
            // ring is still kept whole, so that each row has the same stride of segments + 1.
            m.indices.insert(m.indices.end(), {a, c, b, a, d, c});
        }
    // Caps follow the side because the side's indices assume its vertices start at 0.
    if (caps && profile.front().x > kMinRadius) AddCap(m, profile.front(), segments, false);
    if (caps && profile.back().x > kMinRadius) AddCap(m, profile.back(), segments, true);
    return Done(std::move(m));
}

void BuildTube(const std::vector<glm::vec3>& points, float radius, int sides, Mesh& out) {
    out.positions.clear();
    out.normals.clear();
    out.uvs.clear();
    out.indices.clear();
    out.subMeshes.clear();
    if (points.size() < 2 || sides < 3) {
        out.MarkChanged();
        return;
    }
    // Each ring's frame is carried along from the one before (parallel transport), so the
    // tube never twists where the line bends.
    glm::vec3 tangent(0.0f, 1.0f, 0.0f);
    glm::vec3 side(1.0f, 0.0f, 0.0f);
    float along = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The first point has no predecessor; a step of 1 makes it build a frame, while `along`
        // still starts at 0.
        const float step = i > 0 ? glm::length(points[i] - points[i - 1]) : 1.0f;
        along += i > 0 ? step : 0.0f;
        // A point on the spot of the one before repeats its ring exactly.
        if (step > 1e-6f) {
            // From the previous point to the next, so a ring at a bend leans between both
            // segments; end points use their single neighbour. Where the line doubles back on
            // itself the difference vanishes and the former tangent stays.
            const glm::vec3 d = points[std::min(i + 1, points.size() - 1)] - points[i == 0 ? 0 : i - 1];
            if (glm::dot(d, d) > 1e-12f) tangent = glm::normalize(d);
            // Drops the part of the old side that lies along the new tangent. If almost nothing is
            // left, as for a first tangent of (1, 0, 0) against the initial side, a new one is
            // made from an axis well away from the tangent: here cross(x, y) = (0, 0, 1).
            side -= tangent * glm::dot(side, tangent);
            if (glm::dot(side, side) < 1e-8f)
                side = glm::cross(tangent, std::abs(tangent.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0));
            side = glm::normalize(side);
        }
        const glm::vec3 up = glm::cross(tangent, side);
        for (int j = 0; j <= sides; ++j) {
            const float a = glm::two_pi<float>() * float(j) / float(sides);
            const glm::vec3 n = side * std::cos(a) + up * std::sin(a);
            out.positions.push_back(points[i] + n * radius);
            out.normals.push_back(n);
            out.uvs.push_back({float(j) / float(sides), along});
        }
    }
    // Repeated points have a ring too, which is why an index can be computed as i * ring + j.
    const auto ring = std::uint32_t(sides + 1);
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i)
        for (std::uint32_t j = 0; j < std::uint32_t(sides); ++j) {
            const std::uint32_t a = i * ring + j, b = a + 1, d = a + ring, c = d + 1;
            // The angle turns the opposite way round the tangent from Lathe's turn round +y, hence
            // a, b, c and not a, c, b; Lathe's order would turn the tube inside out.
            out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
        }
    out.MarkChanged();
}

// When no name matches, `out` is left as it was.
bool ByName(std::string_view name, Mesh& out) {
    if (name == "box") out = Box();
    else if (name == "plane") out = Plane();
    else if (name == "quad") out = Quad();
    else if (name == "sphere") out = Sphere();
    else if (name == "cylinder") out = Cylinder();
    else if (name == "capsule") out = Capsule();
    else return false;
    return true;
}

}  // namespace gf::shapes
