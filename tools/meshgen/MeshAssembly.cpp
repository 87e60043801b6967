/*
 * Gathers placed parts and bakes them into one mesh. Add only records a part with its transform
 * and slot; Build does the work, walking the parts once per slot so that each slot's triangles
 * form one continuous index range. Place makes the transforms callers pass in.
 */
#include "tools/meshgen/MeshAssembly.h"

#include <algorithm>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/Transform.h"

namespace gf::meshgen {

void MeshAssembly::Add(const Mesh& part, const glm::mat4& transform, int materialSlot) {
    parts_.push_back({part, transform, std::max(0, materialSlot), {}});
}

void MeshAssembly::Add(const Mesh& part, const glm::mat4& transform, int materialSlot, Weigh weigh) {
    parts_.push_back({part, transform, std::max(0, materialSlot), std::move(weigh)});
}

Mesh MeshAssembly::Build() const {
    Mesh out;
    const bool skinned = std::any_of(parts_.begin(), parts_.end(), [](const Part& p) { return bool(p.weigh); });
    int slots = 0;
    for (const Part& p : parts_) slots = std::max(slots, p.slot + 1);
    // A slot without parts still gets an empty sub-mesh, so a sub-mesh's index is its slot.
    // PartRecipe relies on this to look up finishes.
    for (int slot = 0; slot < slots; ++slot) {
        SubMesh sub{std::uint32_t(out.indices.size()), 0};
        for (const Part& p : parts_) {
            if (p.slot != slot) continue;
            const auto base = std::uint32_t(out.positions.size());
            // Inverse transpose keeps normals perpendicular under uneven scale; a scale of zero on
            // an axis has no inverse.
            const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(p.transform));
            for (std::size_t i = 0; i < p.mesh.positions.size(); ++i) {
                out.positions.push_back(glm::vec3(p.transform * glm::vec4(p.mesh.positions[i], 1.0f)));
                if (skinned) {
                    // `weigh` sees the placed position, not the part's own. Parts without one get
                    // default weights, keeping the arrays as long as the positions.
                    const VertexWeights w = p.weigh ? p.weigh(out.positions.back()) : VertexWeights{};
                    out.joints.push_back(w.joints);
                    out.weights.push_back(w.weights);
                }
                out.normals.push_back(glm::normalize(normalMatrix * p.mesh.normals[i]));
                out.uvs.push_back(i < p.mesh.uvs.size() ? p.mesh.uvs[i] : glm::vec2(0.0f));
            }
            // A mirroring transform turns the triangles inside out; turn them back.
            const bool mirrored = glm::determinant(glm::mat3(p.transform)) < 0.0f;
            // An incomplete last triangle is dropped.
            for (std::size_t t = 0; t + 2 < p.mesh.indices.size(); t += 3) {
                const std::uint32_t a = base + p.mesh.indices[t], b = base + p.mesh.indices[t + 1],
                                    c = base + p.mesh.indices[t + 2];
                if (mirrored) out.indices.insert(out.indices.end(), {a, c, b});
                else out.indices.insert(out.indices.end(), {a, b, c});
            }
        }
        sub.indexCount = std::uint32_t(out.indices.size()) - sub.firstIndex;
        out.subMeshes.push_back(sub);
    }
    out.MarkChanged();
    return out;
}

// Scales first, then turns, then moves, so `scale` follows the part's own axes.
glm::mat4 Place(glm::vec3 position, glm::vec3 eulerDegrees, glm::vec3 scale) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(EulerToQuat(eulerDegrees)) *
           glm::scale(glm::mat4(1.0f), scale);
}

}  // namespace gf::meshgen
