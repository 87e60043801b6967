#pragma once
// Meshes built in code, in the sizes scenes are authored for: box 1 x 1 x 1, plane 10 x 10
// in x-z facing +y (10 x 10 cells), quad 1 x 1 in x-y facing -z, sphere of diameter 1,
// cylinder and capsule of height 2 and diameter 1; all centred on the origin.
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace gf::shapes {

Mesh Box();
Mesh Plane();
Mesh Quad();
Mesh Sphere(int segments = 24, int rings = 16);
Mesh Cylinder(int segments = 24);
Mesh Capsule(int segments = 24, int rings = 8);

// Turns a profile of (radius, height) points, listed from the bottom up, around the y
// axis. Vertices: (segments + 1) per profile point (the seam is doubled for the texture),
// plus, with `caps`, a flat cap of 1 + (segments + 1) vertices at each end whose radius is
// above zero (without, the ends stay open: labels, sleeves).
// Needs at least 2 points and 3 segments; otherwise logs and returns an empty mesh.
Mesh Lathe(const std::vector<glm::vec2>& profile, int segments, bool caps = true);

// A round tube of `radius` along a polyline (ropes), `sides` around, open at both ends,
// written into `out` in place: its arrays keep their storage and its GPU buffers, so a
// tube rebuilt every frame costs no new allocations. Normals point straight out from the
// line; texture u runs around, v along the length in metres. Fewer than 2 points, or
// fewer than 3 sides, give an empty mesh.
void BuildTube(const std::vector<glm::vec3>& points, float radius, int sides, Mesh& out);

// A built-in shape by name ("box", "plane", "quad", "sphere", "cylinder", "capsule");
// false when the name is none of them.
bool ByName(std::string_view name, Mesh& out);

}  // namespace gf::shapes
