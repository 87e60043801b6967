#pragma once
// A light. Each frame the renderer uses one directional light (the brightest enabled one)
// and up to 8 point lights (the brightest near each camera). The component's enabled flag
// is the on switch.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Registry.h"

namespace gf {

enum class LightType {
    Directional = 0,  // shines along its object's forward axis (+z), everywhere
    Point = 1,        // shines from its object's position out to `range`
};
constexpr std::array<EnumName<LightType>, 2> NamesOf(LightType) {
    return {{{LightType::Directional, "Directional"}, {LightType::Point, "Point"}}};
}

class Light : public Component {
public:
    LightType type = LightType::Point;  // scene files: "lightType" ("Directional" or "Point")
    glm::vec4 color{1.0f};  // RGB; alpha unused
    float intensity = 1.0f;
    float range = 10.0f;    // world units; point lights fade to nothing at this distance
    bool shadows = true;    // directional lights: cast shadows from MeshRenderers

    static void Reflect(TypeBuilder<Light>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gf
