#include "tools/meshgen/Extrusion.h"

#include <algorithm>
#include <cstdint>

namespace gf::meshgen {
namespace {

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) { return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x); }

float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0.0f;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area * 0.5f;
}

bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(a, b, p) > 0.0f && Cross(b, c, p) > 0.0f && Cross(c, a, p) > 0.0f;
}

}  // namespace

std::vector<std::uint32_t> FillPolygon(const std::vector<glm::vec2>& outline) {
    std::vector<std::uint32_t> left(outline.size()), out;
    for (std::uint32_t i = 0; i < left.size(); ++i) left[i] = i;
    // Cut off one convex corner with no other point inside it at a time.
    while (left.size() > 3) {
        bool cut = false;
        for (std::size_t k = 0; k < left.size() && !cut; ++k) {
            const std::uint32_t ia = left[(k + left.size() - 1) % left.size()], ib = left[k], ic = left[(k + 1) % left.size()];
            const glm::vec2 a = outline[ia], b = outline[ib], c = outline[ic];
            if (Cross(a, b, c) <= 1e-12f) continue;
            const bool empty = std::none_of(left.begin(), left.end(), [&](std::uint32_t j) {
                return j != ia && j != ib && j != ic && Inside(outline[j], a, b, c);
            });
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            left.erase(left.begin() + std::ptrdiff_t(k));
            cut = true;
        }
        if (!cut) return {};
    }
    if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
    return out;
}

Mesh Extrude(const std::vector<glm::vec2>& outlineZY, float width) {
    Mesh m;
    if (outlineZY.size() < 3 || std::abs(SignedArea(outlineZY)) < 1e-12f) return m;
    std::vector<glm::vec2> p = outlineZY;
    if (SignedArea(p) < 0.0f) std::reverse(p.begin(), p.end());
    const std::vector<std::uint32_t> fill = FillPolygon(p);
    const float h = width * 0.5f;
    // (z, y) counter-clockwise seen with z to the right and y up is seen from -x, since our
    // x is right, y up and z forward: the -x face keeps the fill's order, the +x face turns it.
    for (int side : {-1, 1}) {
        const auto base = std::uint32_t(m.positions.size());
        for (glm::vec2 q : p) {
            m.positions.push_back({float(side) * h, q.y, q.x});
            m.normals.push_back({float(side), 0.0f, 0.0f});
            m.uvs.push_back({q.x, q.y});
        }
        for (std::size_t t = 0; t + 2 < fill.size(); t += 3) {
            if (side < 0) m.indices.insert(m.indices.end(), {base + fill[t], base + fill[t + 1], base + fill[t + 2]});
            else m.indices.insert(m.indices.end(), {base + fill[t], base + fill[t + 2], base + fill[t + 1]});
        }
    }
    // The walls, one flat quad per edge, facing out of the outline.
    for (std::size_t i = 0; i < p.size(); ++i) {
        const glm::vec2 a = p[i], b = p[(i + 1) % p.size()];
        const glm::vec2 d = b - a;
        if (glm::dot(d, d) < 1e-14f) continue;
        // Counter-clockwise: the outside lies to the right of each edge.
        const glm::vec2 out2 = glm::normalize(glm::vec2(d.y, -d.x));
        const glm::vec3 n{0.0f, out2.y, out2.x};
        const auto base = std::uint32_t(m.positions.size());
        for (glm::vec3 v : {glm::vec3(-h, a.y, a.x), glm::vec3(h, a.y, a.x), glm::vec3(h, b.y, b.x), glm::vec3(-h, b.y, b.x)}) {
            m.positions.push_back(v);
            m.normals.push_back(n);
            m.uvs.push_back({v.x, glm::length(d)});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    m.MarkChanged();
    return m;
}

}  // namespace gf::meshgen
