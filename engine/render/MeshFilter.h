#pragma once
// Which mesh an object draws: a built-in shape, a lathe (bottles), or a glTF model.
// The mesh is shared between every filter that names it until one asks for its own copy
// (mesh(), SetVertices); the copy then belongs to this filter alone and re-uploads to the
// GPU whenever its vertices change.
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {

class Material;
struct Model;
struct Skin;

class MeshFilter : public Component {
public:
    // "box", "plane", "quad", "sphere", "cylinder", "capsule", "lathe", or a glTF file
    // under assets/models ("handgun.gltf", "crate.glb").
    std::string mesh = "box";
    std::vector<glm::vec2> profile;  // lathe: (radius, height) points from the bottom up, metres
    int segments = 24;               // lathe: steps around the axis

    static void Reflect(TypeBuilder<MeshFilter>& t);

    // The mesh drawn: the own copy when there is one, else the shared one.
    // nullptr when the name cannot be resolved (logged once per name).
    const Mesh* currentMesh();
    // Replaces the shared mesh (code-made meshes); drops any own copy.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // This filter's own copy, made on first call; nullptr when there is no mesh.
    Mesh* ownMesh();

    // Vertex positions in the object's local space.
    std::vector<glm::vec3> vertices();
    // Writes positions into the own copy (same count as before), recomputes normals and
    // uploads again. A different count is logged and ignored.
    void SetVertices(const std::vector<glm::vec3>& positions);

    // Materials a glTF model brings (empty for the built-in shapes).
    const std::vector<Material*>& modelMaterials();
    // The skin of a skinned glTF model; nullptr for any other mesh.
    const Skin* modelSkin();

private:
    void Resolve();

    // What the shared mesh was made from; a change of the fields resolves it again.
    std::string resolvedName_;
    std::vector<glm::vec2> resolvedProfile_;
    int resolvedSegments_ = 0;
    bool resolved_ = false;
    bool setInCode_ = false;  // SetSharedMesh: the fields no longer choose the mesh
    std::shared_ptr<const Model> model_;
    std::shared_ptr<const Mesh> shared_;
    std::unique_ptr<Mesh> own_;
};

}  // namespace gf
