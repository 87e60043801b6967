/*
 * Implements copying, normals, bounds and versioning for CPU mesh data. The version ties it to the
 * GPU copy: GpuMesh::Bind uploads again when the two differ, so edits to the arrays show only
 * after MarkChanged.
 */
#include "engine/render/Mesh.h"

#include <limits>

#include "engine/render/internal/GpuMesh.h"

namespace gf {

Mesh::Mesh() = default;
// Defined here, where GpuMesh is a complete type, because the unique_ptr has to be able to delete
// it.
Mesh::~Mesh() = default;

Mesh::Mesh(const Mesh& other)
    : positions(other.positions),
      normals(other.normals),
      uvs(other.uvs),
      indices(other.indices),
      subMeshes(other.subMeshes),
      joints(other.joints),
      weights(other.weights),
      bounds_(other.bounds_),
      version_(other.version_) {}

Mesh& Mesh::operator=(const Mesh& other) {
    if (this == &other) return *this;
    positions = other.positions;
    normals = other.normals;
    uvs = other.uvs;
    indices = other.indices;
    subMeshes = other.subMeshes;
    joints = other.joints;
    weights = other.weights;
    bounds_ = other.bounds_;
    // The GPU copy stays and must look out of date. Taking the other's version could hide the
    // change: if both meshes were at 1, Bind would see no difference.
    ++version_;
    return *this;
}

Mesh::Mesh(Mesh&& other) noexcept = default;
Mesh& Mesh::operator=(Mesh&& other) noexcept = default;

void Mesh::SetGpu(std::unique_ptr<GpuMesh> gpu) const { gpu_ = std::move(gpu); }

SubMesh Mesh::subMesh(int index) const {
    if (subMeshes.empty()) return {0, std::uint32_t(indices.size())};
    // An empty range, which GpuMesh::Draw skips.
    if (index < 0 || index >= int(subMeshes.size())) return {};
    return subMeshes[std::size_t(index)];
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    // Leftover indices are ignored: with 7, triangles start at 0 and 3 only.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
        // Unnormalised: longer for bigger triangles, so the sum is area weighted.
        const glm::vec3 n = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices in no triangle, or only in ones without area, have a sum near zero that cannot
        // be normalised, so they point up.
        n = len > 1e-12f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

void Mesh::MarkChanged() {
    if (positions.empty()) {
        bounds_ = {};
    } else {
        bounds_.min = glm::vec3(std::numeric_limits<float>::max());
        // lowest() is the most negative float; min() would be the smallest positive one and give a
        // wrong maximum for negative coordinates.
        bounds_.max = glm::vec3(std::numeric_limits<float>::lowest());
        for (const glm::vec3& p : positions) {
            bounds_.min = glm::min(bounds_.min, p);
            bounds_.max = glm::max(bounds_.max, p);
        }
    }
    ++version_;
}

}  // namespace gf
