#pragma once
// The triangles an Image covers inside its rectangle, in the element's local units, with
// texture coordinates 0..1 across the rectangle (v = 0 at the bottom). A filled image
// covers only its filled part; a radial fill is measured in the rectangle's own
// proportions, so 0.25 always covers a quarter of it.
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
