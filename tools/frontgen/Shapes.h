#pragma once
// Signed distances of simple shapes (negative inside), in picture units, for the painted
// pictures: combine with min (union) and max(a, -b) (cut b out of a).
#include <glm/glm.hpp>

namespace frontgen::shape {

// A box of half size `half` around the origin with corners rounded by `r`.
float RoundedBox(glm::vec2 p, glm::vec2 half, float r);
float Circle(glm::vec2 p, float r);
// A band of half width `w` round the segment a..b.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float w);
// The triangle a, b, c (either winding).
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);
// A five-pointed star of outer radius r, a point upwards.
float Star(glm::vec2 p, float r);
// Coverage 0..1 of a shape at distance d for a picture `pixels` wide (one pixel of blur).
float Cover(float d, float pixels);

}  // namespace frontgen::shape
