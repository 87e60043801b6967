#pragma once
// A water surface heaving with drifting noise: every frame each vertex of the own mesh gets
// the height (N(x * perlinScale + t * waveSpeed, z * perlinScale + t * waveSpeed) - 0.5) *
// waveHeight, with t the seconds since the level was loaded; x and z are kept.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/MeshFilter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class WaterMovement : public gf::Component {
public:
    float perlinScale = 4.56f;  // noise cycles per local unit
    float waveSpeed = 1.0f;     // noise units per second
    float waveHeight = 2.0f;    // peak to peak, local units

    static void Reflect(gf::TypeBuilder<WaterMovement>& t);

protected:
    void OnUpdate() override;

private:
    gf::Ref<gf::MeshFilter> mesh_;  // fetched on first use
    bool reported_ = false;         // a missing mesh is logged once
    std::vector<glm::vec3> vertices_;
};

}  // namespace glassfire
