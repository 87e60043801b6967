#pragma once
// Flat parts cut from a side view: an outline of (z, y) points, seen from +x, pushed out
// to `width` along x (centred on x = 0). Side walls get flat normals, so every edge of
// the outline stays crisp; the two faces are filled by ear clipping, so the outline may be
// concave (a grip, a lever loop) but must not cross itself. Either winding is accepted.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace gf::meshgen {

// Fewer than 3 points, or an outline of no area, give an empty mesh.
Mesh Extrude(const std::vector<glm::vec2>& outlineZY, float width);

// The triangles (index triples into `outline`) that fill a simple polygon wound
// counter-clockwise; empty when it cannot be filled.
std::vector<std::uint32_t> FillPolygon(const std::vector<glm::vec2>& outline);

}  // namespace gf::meshgen
