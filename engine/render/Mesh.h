#pragma once
// Triangle mesh data on the CPU, plus the GPU copy the renderer keeps in step with it.
// Triangles wind clockwise seen from outside: cross(b - a, c - a) points out of the surface.
// Call MarkChanged after editing the arrays so bounds are refreshed and the GPU copy is
// uploaded again before the next draw.
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace gf {

class GpuMesh;

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 extents() const { return (max - min) * 0.5f; }
    bool operator==(const Bounds&) const = default;
};

// A range of indices drawn with one material.
struct SubMesh {
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
};

class Mesh {
public:
    Mesh();
    ~Mesh();
    // A copy shares nothing on the GPU; it uploads its own buffers when first drawn.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    // A move takes the GPU copy along.
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // unit length, one per position
    std::vector<glm::vec2> uvs;      // one per position
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> subMeshes;  // empty: one range over every index
    // Skinned meshes only (else empty): per vertex up to four joints of the model's skin
    // and their weights, which add up to 1.
    std::vector<glm::u16vec4> joints;
    std::vector<glm::vec4> weights;

    // Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    // Refreshes the bounds and bumps the version.
    void MarkChanged();

    const Bounds& bounds() const { return bounds_; }
    std::uint64_t version() const { return version_; }
    int subMeshCount() const { return subMeshes.empty() ? 1 : int(subMeshes.size()); }
    SubMesh subMesh(int index) const;
    std::size_t triangleCount() const { return indices.size() / 3; }
    bool skinned() const { return !joints.empty() && joints.size() == positions.size() && weights.size() == positions.size(); }

    // The renderer's GPU buffers for this mesh (created on first draw).
    GpuMesh* gpu() const { return gpu_.get(); }
    void SetGpu(std::unique_ptr<GpuMesh> gpu) const;

private:
    Bounds bounds_;
    std::uint64_t version_ = 0;
    mutable std::unique_ptr<GpuMesh> gpu_;
};

}  // namespace gf
