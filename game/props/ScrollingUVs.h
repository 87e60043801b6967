#pragma once
// A texture that scrolls: late in every frame the offset grows by uvAnimationRate per
// second (even while the renderer is disabled) and, while the renderer is enabled, is set
// on the renderer's own copy of material `materialIndex`. The texture wraps.
#include <string>

#include <glm/glm.hpp>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class ScrollingUVs : public gf::Component {
public:
    int materialIndex = 0;
    glm::vec2 uvAnimationRate{1.0f, 0.0f};  // texture repeats per second
    std::string textureName = "_MainTex";   // the material's main (only) texture
    gf::Ref<gf::MeshRenderer> Rndr;         // found on the first frame

    static constexpr const char* kMainTexture = "_MainTex";

    glm::vec2 uvOffset() const { return uvOffset_; }

    static void Reflect(gf::TypeBuilder<ScrollingUVs>& t);

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    glm::vec2 uvOffset_{0.0f};
    bool canApply_ = true;  // a renderer, an existing material slot and a known texture name
};

}  // namespace glassfire
