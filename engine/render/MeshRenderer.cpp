/*
 * Picks the material for each slot of a drawn mesh. A slot's own copy comes first, then the
 * `materials` list, then the model's materials, and at last the white default. Reading goes
 * through sharedMaterial and makes no copy; writing goes through material, which clones the slot
 * on first use.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/internal/Frustum.h"
#include "engine/scene/LiveList.h"
#include "engine/render/MeshFilter.h"

namespace gf {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("materials", &MeshRenderer::materials).Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::OnEnable() { LiveList<MeshRenderer>::Add(*this); }
void MeshRenderer::OnDisable() { LiveList<MeshRenderer>::Remove(*this); }

Bounds MeshRenderer::WorldBounds(const Mesh& mesh, const glm::mat4& model) { return TransformBounds(mesh.bounds(), model); }

MeshFilter* MeshRenderer::filter() {
    // The lookup is repeated as long as no filter has been found.
    if (!filter_) filter_ = GetComponent<MeshFilter>();
    return filter_.get();
}

const std::vector<Material*>& MeshRenderer::sharedList() {
    if (!materials.empty()) return materials;
    static const std::vector<Material*> none;
    MeshFilter* f = filter();
    return f ? f->modelMaterials() : none;
}

// At least 1, so slot 0 exists even without materials and the clamp in sharedMaterial has a valid
// range.
int MeshRenderer::materialCount() { return std::max<int>(1, int(sharedList().size())); }

const Material& MeshRenderer::sharedMaterial(int index) {
    // With 2 materials, index 5 uses slot 1.
    const int slot = std::clamp(index, 0, materialCount() - 1);
    if (std::size_t(slot) < own_.size() && own_[std::size_t(slot)]) return *own_[std::size_t(slot)];
    const std::vector<Material*>& list = sharedList();
    // A null entry in the list also falls back to white.
    if (list.empty() || !list[std::size_t(slot)]) return Material::Default();
    return *list[std::size_t(slot)];
}

Material* MeshRenderer::material(int index) {
    if (index < 0 || index >= materialCount()) {
        log::Error("{}: MeshRenderer has no material {} (it has {})", gameObject().path(), index, materialCount());
        return nullptr;
    }
    // Growing moves only the owning pointers, so Material pointers returned earlier stay valid.
    if (own_.size() < std::size_t(materialCount())) own_.resize(std::size_t(materialCount()));
    auto& own = own_[std::size_t(index)];
    // The slot has no own copy yet, so this clones the shared material; later changes to that one
    // no longer reach this slot.
    if (!own) own = sharedMaterial(index).Clone();
    return own.get();
}

void MeshRenderer::SetTextureOffset(int index, glm::vec2 offset) {
    if (Material* m = material(index)) m->textureOffset = offset;
}

glm::vec2 MeshRenderer::textureOffset(int index) { return sharedMaterial(index).textureOffset; }

void MeshRenderer::SetColor(glm::vec4 color, int index) {
    if (Material* m = material(index)) m->color = color;
}

}  // namespace gf
