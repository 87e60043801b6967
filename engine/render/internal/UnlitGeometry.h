#pragma once
// Camera-facing geometry built on the CPU each frame: line ribbons and particle quads,
// as plain triangle lists (no index buffer).
#include <vector>

#include <glm/glm.hpp>

namespace gf {

class LineRenderer;
class ParticleSystem;

struct UnlitVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// The ribbon of `line` through `worldPoints`, turned towards `eye`. Texture u runs from 0
// to 1 along the line, v from 0 to 1 across it.
void AppendLineRibbon(const LineRenderer& line, const std::vector<glm::vec3>& worldPoints, const glm::vec3& eye,
                      std::vector<UnlitVertex>& out);

// One quad per live particle, spanned by the camera's right and up axes (unit vectors).
void AppendParticleQuads(const ParticleSystem& system, const glm::vec3& right, const glm::vec3& up,
                         std::vector<UnlitVertex>& out);

}  // namespace gf
