#pragma once
// The triangles an Image covers inside its rectangle, in the element's local units, with
// texture coordinates 0..1 across the rectangle (v = 0 at the bottom). A filled image
// covers only its filled part. A radial fill turns amount x 360 degrees about the centre,
// measured in the rectangle's own proportions: a ring drawn in the rectangle fills by
// angle, and each quarter of the amount covers a quarter of the rectangle.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace gf::ui {

struct MeshVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
};

// Three vertices per triangle.
std::vector<MeshVertex> ImageTriangles(const Image& image, const Rect& rect);
std::vector<MeshVertex> RadialFillTriangles(const Rect& rect, int origin, bool clockwise, float amount);

}  // namespace gf::ui
