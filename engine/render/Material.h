#pragma once
// How a surface looks: colour, texture with offset and scale, glass and glow.
// Shared materials are data assets (assets/data/<name>.json, {"type": "Material",
// "fields": {...}}) or made in code; a renderer that changes one works on its own copy
// (MeshRenderer::material), so the change never leaks to other renderers.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Asset.h"
#include "engine/scene/Registry.h"

namespace gf {

class Material : public Asset {
public:
    glm::vec4 color{1.0f};          // RGBA, multiplies the texture; glass: alpha is how strongly it tints what lies behind
    std::string texture;            // PNG under assets/textures ("wood.png"); empty = none
    glm::vec2 textureOffset{0.0f};  // in texture repeats; the texture wraps
    glm::vec2 textureScale{1.0f};
    bool glass = false;             // see-through and tinted, drawn back to front, with a bright rim
    glm::vec4 emissive{0.0f};       // RGB added unlit (alpha unused)
    float smoothness = 0.3f;        // 0 matte .. 1 sharp highlight

    static void Reflect(TypeBuilder<Material>& t);

    // A copy with every field, owned by the caller and in no asset database.
    std::unique_ptr<Material> Clone() const;

    // White, opaque: what a renderer without materials uses.
    static const Material& Default();
};

}  // namespace gf
