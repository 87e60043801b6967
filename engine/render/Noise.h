#pragma once
// Smooth two-dimensional gradient noise.
namespace gf::noise {

// Values in about 0..1 (0.5 at whole-number points), continuous, repeating every 256 units.
float Perlin(float x, float y);

}  // namespace gf::noise
