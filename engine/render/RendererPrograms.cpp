// The renderer's lit and depth programs: a variant per number of point lights, rigid or
// skinned, each built the first time a frame needs it.
#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Log.h"
#include "engine/render/Skin.h"
#include "engine/render/internal/Renderer.h"

namespace gf {

bool Renderer::BuildLit(int pointLights, bool skinned, std::string& error) {
    Shader& s = litVariants_[skinned ? 1 : 0][std::size_t(pointLights)];
    const std::string vertex = shaders::LitVertex(skinned);
    const std::string fragment = shaders::LitFragment(pointLights);
    if (!s.Build(skinned ? "lit skinned" : "lit", vertex.c_str(), fragment.c_str(), error)) return false;
    s.Use();
    s.Set("uTexture", 0);
    s.Set("uShadowMap", 1);
    return true;
}

Shader* Renderer::LitFor(int pointLights, bool skinned) {
    Shader& s = litVariants_[skinned ? 1 : 0][std::size_t(pointLights)];
    if (s.valid()) return &s;
    std::string error;
    if (BuildLit(pointLights, skinned, error)) return &s;
    if (skinned) {
        log::Error("render: {}; skinned meshes are drawn rigid", error);
        return nullptr;
    }
    // Variant 0 was built with the renderer, so point lights are dropped, not the frame.
    log::Error("render: {}; drawing without point lights", error);
    return &litVariants_[0][0];
}

void Renderer::UseLitFor(const MeshItem& item) {
    Shader* want = item.joints && litSkinned_ ? litSkinned_ : litRigid_;
    if (want == lit_) return;
    lit_ = want;
    lit_->Use();
    boundMaterial_ = nullptr;  // materials are uniforms of each program
}

Shader* Renderer::UseDepthFor(const MeshItem& item, const glm::mat4& lightViewProj) {
    Shader* depth = &depth_;
    if (item.joints) {
        std::string error;
        if (!depthSkinned_.valid() &&
            !depthSkinned_.Build("shadow skinned", shaders::ShadowVertex(true).c_str(), shaders::kShadowFragment, error))
            log::Error("render: {}; skinned meshes cast rigid shadows", error);
        if (depthSkinned_.valid()) depth = &depthSkinned_;
    }
    depth->Use();
    if (depth == &depthSkinned_) SetJointRows(*depth, *item.joints);
    depth->Set("uLightViewProj", lightViewProj);
    return depth;
}

void Renderer::SetJointRows(Shader& shader, const std::vector<glm::mat4>& joints) {
    std::vector<glm::vec4>& rows = jointRows_;
    const std::size_t n = std::min<std::size_t>(joints.size(), Skin::kMaxJoints);
    rows.resize(n * 3);
    for (std::size_t j = 0; j < n; ++j)
        for (int r = 0; r < 3; ++r) rows[j * 3 + std::size_t(r)] = glm::row(joints[j], r);
    shader.SetArray("uJointRows", rows.data(), int(rows.size()));
}

}  // namespace gf
