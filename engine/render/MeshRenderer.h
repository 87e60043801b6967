#pragma once
// Draws the mesh of the MeshFilter on the same object with its materials, one material per
// sub-mesh (the last one serves any extra sub-meshes). Glass materials draw after every
// opaque object, back to front.
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {

class MeshFilter;

class MeshRenderer : public Component {
public:
    std::vector<Material*> materials;  // shared materials by asset name; empty: the model's own or white
    bool castShadows = true;

    static void Reflect(TypeBuilder<MeshRenderer>& t);

    MeshFilter* filter();
    int materialCount();
    // The material drawn for slot `index`: the own copy once there is one, else the shared one.
    const Material& sharedMaterial(int index);
    // The renderer's own copy of slot `index`, made on first call (copy on write);
    // nullptr (logged) when the slot does not exist.
    Material* material(int index = 0);

    // Skinned renderers: each joint's matrix, from the mesh at rest to where the joint puts
    // it now, in this object's space. nullptr for a rigid mesh.
    virtual const std::vector<glm::mat4>* jointMatrices() { return nullptr; }
    // World-space bounds of what it draws with the object at `model`.
    virtual Bounds WorldBounds(const Mesh& mesh, const glm::mat4& model);

    // Shortcuts on the own copy of slot `index`.
    void SetTextureOffset(int index, glm::vec2 offset);
    glm::vec2 textureOffset(int index);
    void SetColor(glm::vec4 color, int index = 0);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    const std::vector<Material*>& sharedList();

    Ref<MeshFilter> filter_;
    std::vector<std::unique_ptr<Material>> own_;  // by slot; null until written
};

}  // namespace gf
