#include "engine/render/Noise.h"

#include <stb_perlin.h>

namespace gf::noise {

float Perlin(float x, float y) {
    // stb's noise lies in about -1..1 (0 at lattice points); z = 0 gives a 2D slice.
    return 0.5f + 0.5f * stb_perlin_noise3(x, y, 0.0f, 0, 0, 0);
}

}  // namespace gf::noise
