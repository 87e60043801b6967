/*
 * Copies a mesh's CPU arrays into OpenGL buffers and draws index ranges from them. Bind is the
 * entry point: it finds or makes the mesh's GpuMesh, binds its vertex array and calls Upload only
 * when the stored version differs from the mesh's. Upload fills the vertex and index buffers and
 * hands skinned meshes on to UploadSkin. Draw binds nothing itself, so it needs Bind to have run
 * just before.
 */
#include "engine/render/internal/GpuMesh.h"

#include <memory>
#include <vector>

namespace gf {
namespace {

struct SkinVertex {
    glm::u16vec4 joints;
    glm::vec4 weights;
};

}  // namespace

GpuMesh::~GpuMesh() {
    // The names belong to one GL generation; once that is gone they must not be passed to glDelete
    // calls.
    if (!gl::Alive(generation_)) return;
    glDeleteBuffers(1, &vertices_);
    glDeleteBuffers(1, &indices_);
    if (skin_) glDeleteBuffers(1, &skin_);
    glDeleteVertexArrays(1, &vao_);
}

GpuMesh* GpuMesh::Bind(const Mesh& mesh, std::vector<GpuVertex>& staging) {
    if (mesh.positions.empty() || mesh.indices.empty()) return nullptr;
    GpuMesh* gpu = mesh.gpu();
    if (!gpu || !gl::Alive(gpu->generation_)) {
        // Replacing a stale GpuMesh destroys it, and its destructor then skips the GL deletes.
        // SetGpu works on a const mesh because the GPU pointer is mutable.
        mesh.SetGpu(std::make_unique<GpuMesh>());
        gpu = mesh.gpu();
    }
    glBindVertexArray(gpu->vao_);
    if (gpu->version_ != mesh.version()) gpu->Upload(mesh, staging);
    return gpu;
}

void GpuMesh::Upload(const Mesh& mesh, std::vector<GpuVertex>& data) {
    if (!vao_) {
        generation_ = gl::Generation();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vertices_);
        glGenBuffers(1, &indices_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vertices_);
        // The vertex array records this index buffer binding, so later uploads reach the right
        // buffer without binding it again, as long as the vertex array is bound.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(GpuVertex), reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    }
    data.resize(mesh.positions.size());
    for (std::size_t i = 0; i < data.size(); ++i) {
        data[i].position = mesh.positions[i];
        // Normals and uvs may be shorter than positions; vertices without them get an up normal
        // and a zero uv.
        data[i].normal = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
        data[i].uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
    }
    const std::size_t vertexBytes = data.size() * sizeof(GpuVertex);
    const std::size_t indexBytes = mesh.indices.size() * sizeof(std::uint32_t);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    if (vertexBytes == vertexBytes_) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertexBytes), data.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexBytes), data.data(), GL_DYNAMIC_DRAW);
        vertexBytes_ = vertexBytes;
    }
    // The all-ones version marks a mesh not uploaded yet, which has no index storage for
    // glBufferSubData to write into.
    if (indexBytes != indexBytes_ || version_ == ~std::uint64_t(0)) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexBytes), mesh.indices.data(), GL_STATIC_DRAW);
        indexBytes_ = indexBytes;
    } else {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(indexBytes), mesh.indices.data());
    }
    if (mesh.skinned()) UploadSkin(mesh);
    version_ = mesh.version();
}

void GpuMesh::UploadSkin(const Mesh& mesh) {
    if (!skin_) {
        glGenBuffers(1, &skin_);
        glBindBuffer(GL_ARRAY_BUFFER, skin_);
        glEnableVertexAttribArray(3);
        // The integer variant keeps joint indices as integers in the shader; glVertexAttribPointer
        // would convert them to floats.
        glVertexAttribIPointer(3, 4, GL_UNSIGNED_SHORT, sizeof(SkinVertex), reinterpret_cast<void*>(offsetof(SkinVertex, joints)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), reinterpret_cast<void*>(offsetof(SkinVertex, weights)));
    }
    std::vector<SkinVertex> data(mesh.positions.size());
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = {mesh.joints[i], mesh.weights[i]};
    glBindBuffer(GL_ARRAY_BUFFER, skin_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(SkinVertex)), data.data(), GL_STATIC_DRAW);
}

void GpuMesh::Draw(const SubMesh& range, int instances) const {
    if (range.indexCount == 0 || instances <= 0) return;
    // The offset is in bytes: firstIndex 36 gives 36 * 4 = 144.
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(std::uintptr_t(range.firstIndex) * sizeof(std::uint32_t)), instances);
}

}  // namespace gf
