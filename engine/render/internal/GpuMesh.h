#pragma once
// A mesh's vertex array on the GPU: positions, normals and texture coordinates
// interleaved in one buffer, indices in another, and for a skinned mesh its joints and
// weights in a third (attributes 3 and 4). Uploaded again when the mesh's version moves.
// Per-instance attributes come from the renderer's InstanceBuffer.
#include <cstdint>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"

namespace gf {

// One interleaved vertex as the buffer holds it.
struct GpuVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

class GpuMesh {
public:
    ~GpuMesh();

    // Makes or refreshes the mesh's GPU copy and binds its vertex array; nullptr when the
    // mesh has nothing to draw. `staging` is the caller's upload space, kept between calls
    // so meshes that change every frame upload without allocating.
    static GpuMesh* Bind(const Mesh& mesh, std::vector<GpuVertex>& staging);
    // `instances` copies of the range, each with its own InstanceBuffer entry.
    void Draw(const SubMesh& range, int instances) const;

private:
    void Upload(const Mesh& mesh, std::vector<GpuVertex>& data);
    void UploadSkin(const Mesh& mesh);

    GLuint vao_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLuint skin_ = 0;
    unsigned generation_ = 0;
    std::uint64_t version_ = ~std::uint64_t(0);
    std::size_t vertexBytes_ = 0;
    std::size_t indexBytes_ = 0;
};

}  // namespace gf
