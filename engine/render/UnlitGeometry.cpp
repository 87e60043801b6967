/*
 * Turns lines and particles into plain triangle lists in world space, appended to the caller's
 * vertex list and turned towards the viewer. A line is first cleaned of repeated points and
 * rounded at its bends, then measured, given a sideways offset at each point, and filled with two
 * triangles per segment plus optional round ends. Particles become one square each, spanned by the
 * right and up vectors passed in.
 */
#include "engine/render/internal/UnlitGeometry.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace gf {
namespace {

// The two points must differ: a zero vector has no direction to normalise.
glm::vec3 Direction(const glm::vec3& from, const glm::vec3& to) { return glm::normalize(to - from); }

// Replaces each bend of the path by a curve of `extra` + 2 points that starts and ends on
// the two segments (at most half of either, at most `reach` from the corner).
void RoundCorners(std::vector<glm::vec3>& path, int extra, float reach) {
    std::vector<glm::vec3> rounded;
    rounded.push_back(path.front());
    for (std::size_t i = 1; i + 1 < path.size(); ++i) {
        const glm::vec3 in = path[i] - path[i - 1];
        const glm::vec3 out = path[i + 1] - path[i];
        const float lin = glm::length(in), lout = glm::length(out);
        // Bends of less than about 1.8 degrees keep their single point.
        if (glm::dot(in / lin, out / lout) > 0.9995f) {
            rounded.push_back(path[i]);
            continue;
        }
        // Taking at most half of each segment keeps the curves at its two ends from running past
        // each other. Segments of 4 and 1 with a reach of 3 give a cut of 0.5.
        const float cut = std::min({lin * 0.5f, lout * 0.5f, reach});
        const glm::vec3 s = path[i] - in / lin * cut;
        const glm::vec3 e = path[i] + out / lout * cut;
        for (int k = 0; k <= extra + 1; ++k) {
            const float t = float(k) / float(extra + 1);
            // A quadratic Bezier curve with the corner as its control point, so it leaves s and
            // reaches e in line with the segments. With extra = 1 the middle point is a quarter s,
            // half the corner and a quarter e.
            rounded.push_back((1 - t) * (1 - t) * s + 2 * (1 - t) * t * path[i] + t * t * e);
        }
    }
    rounded.push_back(path.back());
    path.swap(rounded);
}

void Triangle(std::vector<UnlitVertex>& out, const UnlitVertex& a, const UnlitVertex& b, const UnlitVertex& c) {
    out.push_back(a);
    out.push_back(b);
    out.push_back(c);
}

// Half a disc at `centre` bulging towards `away`, from +side to -side.
void Cap(std::vector<UnlitVertex>& out, const glm::vec3& centre, const glm::vec3& side, const glm::vec3& away, float half,
         int points, float u, const glm::vec4& color) {
    const UnlitVertex mid{centre, {u, 0.5f}, color};
    UnlitVertex previous{centre + side * half, {u, 1.0f}, color};
    for (int k = 1; k <= points + 1; ++k) {
        // One point gives angles of 90 and 180 degrees: two triangles that meet at the tip.
        const float phi = glm::pi<float>() * float(k) / float(points + 1);
        const float c = std::cos(phi), s = std::sin(phi);
        const UnlitVertex next{centre + (side * c + away * s) * half, {u, 0.5f + 0.5f * c}, color};
        Triangle(out, mid, previous, next);
        previous = next;
    }
}

}  // namespace

void AppendLineRibbon(const LineRenderer& line, const std::vector<glm::vec3>& worldPoints, const glm::vec3& eye,
                      std::vector<UnlitVertex>& out) {
    // A few short lines a frame: their scratch lists cost less than keeping them around.
    std::vector<glm::vec3> path;
    std::vector<float> along;
    std::vector<glm::vec3> sides;
    // Points on top of the last kept one are dropped, since a segment without length has no
    // direction.
    for (const glm::vec3& p : worldPoints)
        if (path.empty() || glm::length(p - path.back()) > 1e-6f) path.push_back(p);
    if (path.size() < 2) return;
    if (line.numCornerVertices > 0)
        RoundCorners(path, line.numCornerVertices, std::max(line.startWidth, line.endWidth));

    along.assign(path.size(), 0.0f);
    for (std::size_t i = 1; i < path.size(); ++i) along[i] = along[i - 1] + glm::length(path[i] - path[i - 1]);
    const float total = along.back() > 0.0f ? along.back() : 1.0f;

    sides.resize(path.size());
    glm::vec3 lastSide{0.0f, 1.0f, 0.0f};
    for (std::size_t i = 0; i < path.size(); ++i) {
        const bool first = i == 0, last = i + 1 == path.size();
        const glm::vec3 in = first ? Direction(path[0], path[1]) : Direction(path[i - 1], path[i]);
        const glm::vec3 outDir = last ? in : Direction(path[i], path[i + 1]);
        glm::vec3 tangent = in + outDir;
        // In a hairpin the two directions cancel out, so the incoming one stands in.
        tangent = glm::length(tangent) > 1e-5f ? glm::normalize(tangent) : in;
        // Square to both the line and the view, which turns the ribbon's flat side to the eye.
        // Seen end-on the product vanishes, and the previous point's side is used.
        glm::vec3 side = glm::cross(tangent, eye - path[i]);
        side = glm::length(side) > 1e-6f ? glm::normalize(side) : lastSide;
        lastSide = side;
        // Wider at a bend so both segments keep their width (limited for hairpins).
        const float miter = 1.0f / std::max(glm::dot(tangent, in), 0.5f);
        // Blended by distance, not by point index, so the extra points of a rounded corner do not
        // distort the taper. From 0.4 to 0.2, a quarter of the way along gives 0.35.
        const float width = glm::mix(line.startWidth, line.endWidth, along[i] / total);
        // At a right-angle bend the miter is 1.414, so a width of 0.2 gives an offset of 0.141 to
        // each side.
        sides[i] = side * (width * 0.5f * miter);
    }

    const glm::vec4 color = line.color;
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const float u0 = along[i] / total, u1 = along[i + 1] / total;
        const UnlitVertex l0{path[i] + sides[i], {u0, 1.0f}, color}, r0{path[i] - sides[i], {u0, 0.0f}, color};
        const UnlitVertex l1{path[i + 1] + sides[i + 1], {u1, 1.0f}, color};
        const UnlitVertex r1{path[i + 1] - sides[i + 1], {u1, 0.0f}, color};
        // Neighbouring segments share the offsets at their common point, so the ribbon has no gap
        // there.
        Triangle(out, l0, r0, l1);
        Triangle(out, r0, r1, l1);
    }
    if (line.numCapVertices > 0) {
        const std::size_t n = path.size() - 1;
        const float h0 = glm::length(sides[0]), h1 = glm::length(sides[n]);
        // An end of zero width gets no cap, which also avoids dividing by zero.
        if (h0 > 0.0f) Cap(out, path[0], sides[0] / h0, -Direction(path[0], path[1]), h0, line.numCapVertices, 0.0f, color);
        if (h1 > 0.0f)
            Cap(out, path[n], sides[n] / h1, Direction(path[n - 1], path[n]), h1, line.numCapVertices, 1.0f, color);
    }
}

void AppendParticleQuads(const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                         std::vector<UnlitVertex>& out) {
    for (const Particle& p : system.particles()) {
        const glm::vec3 c = system.WorldPosition(p);
        const float half = system.SizeOf(p) * 0.5f;
        const glm::vec4 color = system.ColorOf(p);
        // The size holds only if right and up have unit length.
        const glm::vec3 r = right * half, u = up * half;
        const UnlitVertex a{c - r - u, {0, 0}, color}, b{c + r - u, {1, 0}, color};
        const UnlitVertex d{c - r + u, {0, 1}, color}, e{c + r + u, {1, 1}, color};
        Triangle(out, a, b, e);
        Triangle(out, a, e, d);
    }
}

}  // namespace gf
