// The renderer's programs: a lit variant per number of point lights, rigid or skinned, glass
// or opaque, textured or not, with or without shadows, and the unlit, sky and depth programs,
// each built the first time a frame needs it. On software GL a build costs milliseconds and
// its first draw compiles it again, so a frame that shows only colours and the UI builds none.
#include <algorithm>

#include <glm/gtc/matrix_access.hpp>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Skin.h"
#include "engine/render/Textures.h"
#include "engine/render/internal/Renderer.h"
#include "engine/scene/LiveList.h"

namespace gf {

// True when the camera's picture is its clear colour alone. items_ must already hold the meshes to
// draw. Lines and particle systems are looked up in the whole world, so one this camera would not
// show still makes the answer false.
bool Renderer::PaintsColourOnly(World& world, const Camera& camera) const {
    return camera.clearFlags != CameraClearFlags::Sky && items_.empty() && LiveList<LineRenderer>::In(world).empty() &&
           LiveList<ParticleSystem>::In(world).empty();
}

// The outcome is kept in programs_, so a failed build is neither tried nor logged again by later
// calls. The chain stops at the first program that fails, and the error then names that one.
bool Renderer::ProgramsReady() {
    if (programs_ != Programs::Unbuilt) return programs_ == Programs::Built;
    std::string error;
    const bool built = BuildLit(shaders::LitVariant{}, error) &&
                       unlit_.Build("unlit", shaders::kUnlitVertex, shaders::kUnlitFragment, error) &&
                       sky_.Build("sky", shaders::SkyVertex().c_str(), shaders::kSkyFragment, error) &&
                       depth_.Build("shadow", shaders::ShadowVertex(false).c_str(), shaders::kShadowFragment, error);
    programs_ = built ? Programs::Built : Programs::Failed;
    if (!built) {
        log::Error("render: {}; cameras draw their clear only, no meshes, lines, particles or sky", error);
        return false;
    }
    unlit_.Use();
    unlit_.Set("uTexture", 0);
    return true;
}

bool Renderer::BuildLit(const shaders::LitVariant& variant, std::string& error) {
    Shader& s = litPrograms_[std::size_t(variant.Index())];
    const std::string vertex = shaders::LitVertex(variant.skinned);
    const std::string fragment = shaders::LitFragment(variant);
    if (!s.Build(variant.skinned ? "lit skinned" : "lit", vertex.c_str(), fragment.c_str(), error)) return false;
    // glUniform writes to the program in use, so Use comes first. Unit 0 is for the material's
    // texture and unit 1 for the shadow map; a variant compiled without one of them has no such
    // active uniform, and GL ignores the write.
    s.Use();
    s.Set("uTexture", 0);
    s.Set("uShadowMap", 1);
    return true;
}

// Builds the variant on its first request. When that fails it drops one feature and calls itself:
// skinned with two point lights becomes rigid with two, then rigid with none, then the default
// variant. litFailed_ keeps a failed variant from being compiled or logged again. The recursion
// ends at the default program, so ProgramsReady must have returned true before.
Shader* Renderer::LitFor(shaders::LitVariant variant) {
    const auto index = std::size_t(variant.Index());
    Shader& s = litPrograms_[index];
    if (s.valid()) return &s;
    std::string error;
    if (!litFailed_[index] && BuildLit(variant, error)) return &s;
    const bool first = !litFailed_[index];
    litFailed_[index] = true;
    // The base variant was built with the renderer: it always stands.
    if (variant.skinned) {
        if (first) log::Error("render: {}; skinned meshes are drawn rigid", error);
        variant.skinned = false;
    } else if (variant.pointLights > 0) {
        if (first) log::Error("render: {}; drawing without point lights", error);
        variant.pointLights = 0;
    } else {
        if (first) log::Error("render: {}; drawing with the plain lit program", error);
        variant = shaders::LitVariant{};
    }
    return LitFor(variant);
}

void Renderer::UseLitFor(const MeshItem& item, const Material& material) {
    // A name that resolves to the white texture counts as untextured, which saves the lookup in
    // the fragment shader.
    const bool textured = !material.texture.empty() && textures_->Get(material.texture) != textures_->White();
    Shader* want = LitFor({lights_.pointCount, item.joints != nullptr, material.glass, textured, shadowsDrawn_});
    if (want == lit_) return;
    lit_ = want;
    lit_->Use();
    boundMaterial_ = nullptr;  // materials are uniforms of each program
    if (std::find(litReady_.begin(), litReady_.end(), want) != litReady_.end()) return;
    // Uniform values stay with their program, so the camera's are set once for each program in
    // litReady_ and survive switching between programs.
    SetCameraUniforms(*want);
    litReady_.push_back(want);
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
    // The joints can only be written once the skinned program is in use. When it did not build,
    // depth_ draws the vertices unmoved by joints.
    if (depth == &depthSkinned_) SetJointRows(*depth, *item.joints);
    depth->Set("uLightViewProj", lightViewProj);
    return depth;
}

void Renderer::SetJointRows(Shader& shader, const std::vector<glm::mat4>& joints) {
    std::vector<glm::vec4>& rows = jointRows_;
    // Joints past kMaxJoints are left out, because the shader's array ends there. Each joint takes
    // three rows, so joint 2 fills rows 6 to 8; the fourth row of an affine matrix is 0 0 0 1 and
    // the shader puts it back.
    const std::size_t n = std::min<std::size_t>(joints.size(), Skin::kMaxJoints);
    rows.resize(n * 3);
    for (std::size_t j = 0; j < n; ++j)
        for (int r = 0; r < 3; ++r) rows[j * 3 + std::size_t(r)] = glm::row(joints[j], r);
    shader.SetArray("uJointRows", rows.data(), int(rows.size()));
}

}  // namespace gf
