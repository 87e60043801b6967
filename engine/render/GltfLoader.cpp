// glTF models (.gltf with its buffers, or .glb): every triangle primitive of the default
// scene, node transforms applied, becomes one sub-mesh of a single mesh. The first skin,
// when there is one, becomes the model's Skin: its joints' rest pose and inverse bind
// matrices, and each vertex's JOINTS_0 and WEIGHTS_0 (a skinned primitive ignores its
// node's transform, as glTF says).
// glTF is right-handed with -x to the right; our x points right, so x is mirrored and
// the triangles are turned around to keep their outside.
#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/render/Images.h"
#include "engine/render/Model.h"

namespace gf::models {
namespace {

// Its own inverse, so the same matrix converts from glTF axes to ours and back. Its determinant is
// -1, which is why winding has to be considered where it is applied.
const glm::mat4 kMirrorX = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));

// Typed access to the accessors of a parsed model, which must outlive this object. The typed
// readers copy into tightly packed vectors and share Elements for the index and range checks.
struct Reader {
    const tinygltf::Model& gltf;

    // Start and stride of an accessor's elements; nullptr when the accessor is unusable.
    const unsigned char* Elements(int accessorIndex, int wantType, int& count, int& stride, int& componentType) {
        if (accessorIndex < 0 || accessorIndex >= int(gltf.accessors.size())) return nullptr;
        const tinygltf::Accessor& a = gltf.accessors[std::size_t(accessorIndex)];
        // An accessor without a buffer view has index -1 in tinygltf and is refused here, as is
        // one whose element type differs from what the caller asks for.
        if (a.type != wantType || a.bufferView < 0 || a.bufferView >= int(gltf.bufferViews.size())) return nullptr;
        const tinygltf::BufferView& view = gltf.bufferViews[std::size_t(a.bufferView)];
        if (view.buffer < 0 || view.buffer >= int(gltf.buffers.size())) return nullptr;
        const tinygltf::Buffer& buffer = gltf.buffers[std::size_t(view.buffer)];
        // tinygltf gives the packed element size when the view sets no stride, and -1 for an
        // invalid one.
        stride = a.ByteStride(view);
        if (stride <= 0) return nullptr;
        const std::size_t start = view.byteOffset + a.byteOffset;
        const std::size_t elementSize = std::size_t(tinygltf::GetComponentSizeInBytes(std::uint32_t(a.componentType))) *
                                        std::size_t(tinygltf::GetNumComponentsInType(std::uint32_t(a.type)));
        // Must precede the next line: the count is unsigned, and count - 1 on zero would wrap to a
        // huge value.
        if (a.count == 0) return nullptr;
        // The last element needs only its own size, not a full stride. Three float VEC3 elements
        // interleaved at stride 32 end at start + 32 * 2 + 12 = start + 76, so a view that stops
        // right there is accepted. The end must lie inside both the buffer and the view.
        const std::size_t end = start + std::size_t(stride) * (a.count - 1) + elementSize;
        if (end > buffer.data.size() || end > view.byteOffset + view.byteLength) return nullptr;
        count = int(a.count);
        componentType = a.componentType;
        return buffer.data.data() + start;
    }

    // n must be the component count of `type` (3 for VEC3, 16 for MAT4), since it sizes both the
    // output and each copy. Integer components, normalized ones included, give false. The caller
    // decides whether that is an error, as for POSITION, or only means the attribute counts as
    // absent, as for NORMAL and TEXCOORD_0.
    bool Floats(int accessorIndex, int type, int n, std::vector<float>& out) {
        int count = 0, stride = 0, component = 0;
        const unsigned char* at = Elements(accessorIndex, type, count, stride, component);
        if (!at || component != TINYGLTF_COMPONENT_TYPE_FLOAT) return false;
        out.resize(std::size_t(count) * std::size_t(n));
        // Copying element by element drops the stride gaps, and memcpy avoids reading floats from
        // unaligned bytes.
        for (int i = 0; i < count; ++i)
            std::memcpy(&out[std::size_t(i) * std::size_t(n)], at + std::size_t(i) * std::size_t(stride),
                        sizeof(float) * std::size_t(n));
        return true;
    }

    // JOINTS_0: four joint indices per vertex, unsigned bytes or shorts.
    bool JointIndices(int accessorIndex, std::vector<glm::u16vec4>& out) {
        int count = 0, stride = 0, component = 0;
        const unsigned char* at = Elements(accessorIndex, TINYGLTF_TYPE_VEC4, count, stride, component);
        if (!at) return false;
        out.resize(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const unsigned char* e = at + std::size_t(i) * std::size_t(stride);
            for (int c = 0; c < 4; ++c) {
                if (component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    out[std::size_t(i)][c] = e[c];
                } else if (component == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    std::uint16_t v;
                    std::memcpy(&v, e + 2 * c, sizeof v);
                    out[std::size_t(i)][c] = v;
                } else {
                    return false;
                }
            }
        }
        return true;
    }

    // Widens 8, 16 and 32-bit indices to 32 bits; other component types give false. The values are
    // not compared with a vertex count here; AddPrimitive does that.
    bool Indices(int accessorIndex, std::vector<std::uint32_t>& out) {
        int count = 0, stride = 0, component = 0;
        const unsigned char* at = Elements(accessorIndex, TINYGLTF_TYPE_SCALAR, count, stride, component);
        if (!at) return false;
        out.resize(std::size_t(count));
        for (int i = 0; i < count; ++i) {
            const unsigned char* e = at + std::size_t(i) * std::size_t(stride);
            switch (component) {
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: out[std::size_t(i)] = *e; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t v;
                    std::memcpy(&v, e, sizeof v);
                    out[std::size_t(i)] = v;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: std::memcpy(&out[std::size_t(i)], e, sizeof(std::uint32_t)); break;
                default: return false;
            }
        }
        return true;
    }
};

// A joint's rest pose in our axes: x mirrored, so the rotation axis keeps x and flips y and z.
void RestPose(const tinygltf::Node& node, SkinJoint& joint) {
    if (node.translation.size() == 3)
        joint.restPosition = {-float(node.translation[0]), float(node.translation[1]), float(node.translation[2])};
    // glTF stores a quaternion as x, y, z, w while glm's constructor takes w first, hence index 3
    // in front. A quarter turn about +y, (0, 0.707, 0, 0.707), becomes one about -y.
    if (node.rotation.size() == 4)
        joint.restRotation = glm::normalize(glm::quat(float(node.rotation[3]), float(node.rotation[0]), -float(node.rotation[1]),
                                                      -float(node.rotation[2])));
    if (node.scale.size() == 3) joint.restScale = {float(node.scale[0]), float(node.scale[1]), float(node.scale[2])};
}

// The node's local transform, still in glTF axes. Unlike RestPose it does not mirror, because
// AddPrimitive mirrors the finished product of all node matrices once.
glm::mat4 NodeMatrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        glm::mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = float(node.matrix[std::size_t(i)]);
        return m;
    }
    // Built as translation * rotation * scale, so a point is scaled first and moved last: scale 2
    // with translation (1, 0, 0) takes (1, 0, 0) to (3, 0, 0).
    glm::mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, glm::vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(glm::quat(float(node.rotation[3]), float(node.rotation[0]), float(node.rotation[1]),
                                      float(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, glm::vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Turns one parsed file into a Model: Run reads the skin, walks the nodes, and AddPrimitive
// appends to mesh_ and out_.materials on the way. The four constructor arguments are kept as
// references and must outlive the object. Run moves mesh_ and skin_ away, so a Builder serves one
// Run. On failure error_ says why and out_ may already hold some materials, while its mesh and
// skin are set only at the end of a successful run.
class Builder {
public:
    Builder(const tinygltf::Model& gltf, const std::string& path, Model& out, std::string& error)
        : gltf_(gltf), path_(path), out_(out), error_(error), reader_{gltf} {}

    bool Run() {
        std::vector<int> roots;
        if (!gltf_.scenes.empty()) {
            const int scene = gltf_.defaultScene >= 0 && gltf_.defaultScene < int(gltf_.scenes.size())
                                  ? gltf_.defaultScene
                                  : 0;
            roots = gltf_.scenes[std::size_t(scene)].nodes;
        } else {
            for (int i = 0; i < int(gltf_.nodes.size()); ++i) roots.push_back(i);
        }
        // Must come before the nodes: AddNode and AddPrimitive test skin_ to choose the placement
        // and whether to store weights, and ReadWeights checks joint indices against it.
        if (!ReadSkin()) return false;
        for (int root : roots)
            if (!AddNode(root, glm::mat4(1.0f), 0)) return false;
        if (mesh_.indices.empty()) {
            error_ = "no triangles in the model";
            return false;
        }
        // Waits until the walk is over, when the positions and indices of all primitives are in
        // place.
        if (computeNormals_) mesh_.RecalculateNormals();
        mesh_.MarkChanged();
        out_.mesh = std::make_shared<const Mesh>(std::move(mesh_));
        if (skin_) out_.skin = std::move(skin_);
        return true;
    }

private:
    // A model without skins succeeds and leaves skin_ null, which the rest of the class takes as a
    // rigid model.
    bool ReadSkin() {
        if (gltf_.skins.empty()) return true;
        if (gltf_.skins.size() > 1) log::Warn("{}: {} skins; only the first is used", path_, gltf_.skins.size());
        const tinygltf::Skin& g = gltf_.skins.front();
        if (g.joints.empty() || int(g.joints.size()) > Skin::kMaxJoints) {
            error_ = fmt::format("a skin of {} joints (1 to {} can be drawn)", g.joints.size(), Skin::kMaxJoints);
            return false;
        }
        // glTF nodes list only their children, so the child-to-parent direction is built here.
        std::map<int, int> parentNode;
        for (int n = 0; n < int(gltf_.nodes.size()); ++n)
            for (int child : gltf_.nodes[std::size_t(n)].children) parentNode[child] = n;
        auto skin = std::make_shared<Skin>();
        // All joint nodes are mapped before any parent is looked up, because a skin may list a
        // child before its parent. With joints [5, 3] and node 3 the parent of node 5, joint 0
        // gets parent 1. Code that walks the joints must not assume that parents come first.
        for (std::size_t j = 0; j < g.joints.size(); ++j) {
            const int node = g.joints[j];
            if (node < 0 || node >= int(gltf_.nodes.size())) {
                error_ = fmt::format("skin joint {} names missing node {}", j, node);
                return false;
            }
            jointOfNode_[node] = int(j);
        }
        for (std::size_t j = 0; j < g.joints.size(); ++j) {
            const tinygltf::Node& node = gltf_.nodes[std::size_t(g.joints[j])];
            SkinJoint joint;
            joint.name = node.name.empty() ? fmt::format("joint{}", j) : node.name;
            std::replace(joint.name.begin(), joint.name.end(), '/', '_');  // names are object path steps
            auto up = parentNode.find(g.joints[j]);
            // Only the direct parent node counts: if it is not a joint of this skin, the joint
            // gets parent -1.
            joint.parent = up != parentNode.end() && jointOfNode_.count(up->second) ? jointOfNode_[up->second] : -1;
            RestPose(node, joint);
            skin->joints.push_back(joint);
        }
        if (g.inverseBindMatrices >= 0) {
            std::vector<float> m;
            // The size must match the joint count, or make_mat4 below could read past the end of a
            // shorter array.
            if (!reader_.Floats(g.inverseBindMatrices, TINYGLTF_TYPE_MAT4, 16, m) || m.size() != 16 * g.joints.size()) {
                error_ = "unreadable inverse bind matrices";
                return false;
            }
            // Read right to left: a point in our axes is mirrored to glTF's, transformed there,
            // and mirrored back. A glTF translation of (2, 0, 0) thus becomes (-2, 0, 0).
            for (std::size_t j = 0; j < g.joints.size(); ++j)
                skin->joints[j].inverseBind = kMirrorX * glm::make_mat4(&m[16 * j]) * kMirrorX;
        }
        skin_ = std::move(skin);
        return true;
    }

    // The skin's joints and weights of a primitive; a rigid primitive of a skinned model
    // rides on the first joint.
    bool ReadWeights(const tinygltf::Primitive& p, bool skinnedNode, std::size_t count) {
        // -1 stands for a missing attribute. Elements rejects it as out of range, so absent and
        // unreadable data take the same path.
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::vector<glm::u16vec4> joints;
        std::vector<float> weights;
        if (!skinnedNode) {
            log::Warn("{}: a primitive outside the skin rides on joint '{}'", path_, skin_->joints.front().name);
            joints.assign(count, glm::u16vec4(0));
            weights.assign(count * 4, 0.0f);
            for (std::size_t i = 0; i < count; ++i) weights[i * 4] = 1.0f;
        } else if (!reader_.JointIndices(attribute("JOINTS_0"), joints) || joints.size() != count ||
                   !reader_.Floats(attribute("WEIGHTS_0"), TINYGLTF_TYPE_VEC4, 4, weights) || weights.size() != count * 4) {
            error_ = "a skinned primitive without readable JOINTS_0 and float WEIGHTS_0";
            return false;
        }
        for (std::size_t i = 0; i < count; ++i) {
            glm::vec4 w(weights[i * 4], weights[i * 4 + 1], weights[i * 4 + 2], weights[i * 4 + 3]);
            for (int c = 0; c < 4; ++c) {
                // All four slots are checked, even those of zero weight, so a stored index lies
                // within the skin whatever its weight.
                if (joints[i][c] >= skin_->joints.size()) {
                    error_ = fmt::format("vertex {} names joint {} of a skin of {}", i, joints[i][c], skin_->joints.size());
                    return false;
                }
                w[c] = std::max(w[c], 0.0f);
            }
            // Negative weights are already raised to 0. (0.5, 0.3, 0, 0) sums to 0.8 and is stored
            // as (0.625, 0.375, 0, 0), which sums to 1. A vertex with no weight would divide by
            // zero, so it goes wholly to the joint in its first slot.
            const float sum = w.x + w.y + w.z + w.w;
            mesh_.joints.push_back(joints[i]);
            mesh_.weights.push_back(sum > 0.0f ? w / sum : glm::vec4(1, 0, 0, 0));
        }
        return true;
    }

    // Walks depth first, with `parent` the accumulated transform above this node. The depth limit
    // ends the recursion when child references form a loop, which would otherwise overflow the
    // stack. Roots have depth 0 and 64 is the deepest level accepted.
    bool AddNode(int index, const glm::mat4& parent, int depth) {
        if (index < 0 || index >= int(gltf_.nodes.size()) || depth > 64) {
            error_ = fmt::format("bad node reference {}", index);
            return false;
        }
        const tinygltf::Node& node = gltf_.nodes[std::size_t(index)];
        const glm::mat4 world = parent * NodeMatrix(node);
        if (node.mesh >= 0) {
            if (node.mesh >= int(gltf_.meshes.size())) {
                error_ = fmt::format("node {} names missing mesh {}", index, node.mesh);
                return false;
            }
            // A skinned mesh is placed by its joints, not by its node.
            const bool skinned = skin_ && node.skin >= 0;
            for (const tinygltf::Primitive& p : gltf_.meshes[std::size_t(node.mesh)].primitives)
                if (!AddPrimitive(p, index, skinned ? glm::mat4(1.0f) : world, skinned)) return false;
        }
        // Children get `world` even below a skinned mesh: the identity placement is for that
        // node's own primitives.
        for (int child : node.children)
            if (!AddNode(child, world, depth + 1)) return false;
        return true;
    }

    // A primitive that is kept adds one sub-mesh and one material together, which keeps the two
    // lists in step. A skipped one adds neither and still returns true; false stops the whole
    // load.
    bool AddPrimitive(const tinygltf::Primitive& p, int nodeIndex, const glm::mat4& nodeMatrix, bool skinned) {
        // tinygltf leaves the mode at -1 when the file gives none, and glTF's default mode is
        // triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
            log::Warn("{}: skipped a primitive that is not made of triangles", path_);
            return true;
        }
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        std::vector<float> pos, nrm, uv;
        if (!reader_.Floats(attribute("POSITION"), TINYGLTF_TYPE_VEC3, 3, pos)) {
            error_ = "a primitive without readable float POSITION data";
            return false;
        }
        const std::size_t count = pos.size() / 3;
        // Absent, non-float or wrongly counted normals and UVs are not errors: normals are
        // computed later and UVs become zero.
        const bool hasNormals = reader_.Floats(attribute("NORMAL"), TINYGLTF_TYPE_VEC3, 3, nrm) && nrm.size() == pos.size();
        const bool hasUvs = reader_.Floats(attribute("TEXCOORD_0"), TINYGLTF_TYPE_VEC2, 2, uv) && uv.size() / 2 == count;

        std::vector<std::uint32_t> idx;
        if (p.indices >= 0) {
            if (!reader_.Indices(p.indices, idx)) {
                error_ = "a primitive with unreadable indices";
                return false;
            }
        } else {
            for (std::uint32_t i = 0; i < count; ++i) idx.push_back(i);
        }
        // Checked before `base` is added, while the indices still count from this primitive's
        // first vertex. Afterwards a bad one could land on another primitive's vertices unnoticed.
        for (std::uint32_t i : idx)
            if (i >= count) {
                error_ = fmt::format("index {} beyond the {} vertices of a primitive", i, count);
                return false;
            }

        const glm::mat4 toOurs = kMirrorX * nodeMatrix;
        // The inverse transpose keeps normals perpendicular to their surface under uneven scale. A
        // node scale of (2, 1, 1) takes the normal (1, 1, 0) to (-0.5, 1, 0) before normalizing,
        // with x negated by the mirror.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(toOurs)));
        // Primitives of one node that share their vertex data share our vertices too.
        const std::array<int, 4> key{nodeIndex, attribute("POSITION"), attribute("NORMAL"), attribute("TEXCOORD_0")};
        // A known key means the vertices are already in mesh_, so only indices are added. If a
        // first primitive has 100 vertices from 0, one with other accessors starts at 100, and a
        // third with the first's key gets base 0 again. The node index belongs to the key because
        // positions are stored with the node's transform applied.
        auto shared = vertexStarts_.find(key);
        const bool fresh = shared == vertexStarts_.end();
        const auto base = fresh ? std::uint32_t(mesh_.positions.size()) : shared->second;
        if (fresh) vertexStarts_.emplace(key, base);
        if (fresh && skin_ && !ReadWeights(p, skinned, count)) return false;
        for (std::size_t i = 0; fresh && i < count; ++i) {
            const glm::vec3 v{pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]};
            mesh_.positions.push_back(glm::vec3(toOurs * glm::vec4(v, 1.0f)));
            // The up vector is a placeholder that keeps mesh_.normals as long as mesh_.positions
            // until Run recalculates them.
            const glm::vec3 n = hasNormals ? glm::vec3(nrm[i * 3], nrm[i * 3 + 1], nrm[i * 3 + 2]) : glm::vec3(0, 1, 0);
            mesh_.normals.push_back(glm::normalize(normalMatrix * n));
            // glTF puts v = 0 at the top of the image; ours is at the bottom.
            mesh_.uvs.push_back(hasUvs ? glm::vec2(uv[i * 2], 1.0f - uv[i * 2 + 1]) : glm::vec2(0.0f));
        }
        SubMesh sub{std::uint32_t(mesh_.indices.size()), 0};
        // Mirroring turns the winding inside out; a mirrored node matrix turns it back.
        const bool flip = glm::determinant(glm::mat3(toOurs)) < 0.0f;
        // Indices left over after the last full triple are dropped: 7 indices give two triangles.
        // With an identity node matrix the determinant is -1, so the triangle 0, 1, 2 is stored as
        // 0, 2, 1.
        for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
            const std::uint32_t a = base + idx[t], b = base + idx[t + 1], c = base + idx[t + 2];
            if (flip) mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
            else mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
        }
        sub.indexCount = std::uint32_t(mesh_.indices.size()) - sub.firstIndex;
        mesh_.subMeshes.push_back(sub);
        if (!hasNormals) {
            log::Warn("{}: a primitive has no normals; they are computed", path_);
            computeNormals_ = true;
        }
        out_.materials.push_back(MaterialFor(p.material));
        return true;
    }

    // One Material per glTF index, made on first use and shared after that. A primitive without a
    // material passes -1 and gets a default Material, cached under that key too. The raw pointers
    // stay valid while out_.ownedMaterials grows, because it holds unique_ptrs.
    Material* MaterialFor(int index) {
        auto it = materials_.find(index);
        if (it != materials_.end()) return it->second;
        auto m = std::make_unique<Material>();
        if (index >= 0 && index < int(gltf_.materials.size())) {
            const tinygltf::Material& g = gltf_.materials[std::size_t(index)];
            const auto& pbr = g.pbrMetallicRoughness;
            if (pbr.baseColorFactor.size() == 4)
                m->color = {pbr.baseColorFactor[0], pbr.baseColorFactor[1], pbr.baseColorFactor[2], pbr.baseColorFactor[3]};
            if (g.emissiveFactor.size() == 3) m->emissive = {g.emissiveFactor[0], g.emissiveFactor[1], g.emissiveFactor[2], 1.0};
            // Roughness turned around: 0.25 gives a smoothness of 0.75.
            m->smoothness = float(1.0 - pbr.roughnessFactor);
            m->glass = g.alphaMode == "BLEND";
            m->texture = TextureFor(pbr.baseColorTexture.index);
        }
        Material* raw = m.get();
        out_.ownedMaterials.push_back(std::move(m));
        materials_[index] = raw;
        return raw;
    }

    // An empty result means untextured. The pixels are reached in two steps, texture to source
    // image, and either index may be -1 or out of range. The name is built from the image index,
    // so textures that share an image share a name.
    std::string TextureFor(int textureIndex) {
        if (textureIndex < 0 || textureIndex >= int(gltf_.textures.size())) return {};
        const int source = gltf_.textures[std::size_t(textureIndex)].source;
        if (source < 0 || source >= int(gltf_.images.size())) return {};
        const tinygltf::Image& img = gltf_.images[std::size_t(source)];
        images::Image rgba;
        if (img.bits != 8 || !images::ToRgba(img.image.data(), img.width, img.height, img.component, rgba)) {
            log::Warn("{}: image {} is not 8-bit pixels; drawn untextured", path_, source);
            return {};
        }
        // Registered under the model's path so models never share names by accident.
        const std::string name = fmt::format("{}#image{}", path_, source);
        images::Add(name, std::move(rgba));
        return name;
    }

    const tinygltf::Model& gltf_;
    const std::string& path_;
    Model& out_;
    std::string& error_;
    Reader reader_;
    std::map<int, Material*> materials_;  // by glTF material index
    std::map<std::array<int, 4>, std::uint32_t> vertexStarts_;  // node and accessors → first vertex
    Mesh mesh_;
    bool computeNormals_ = false;
    std::shared_ptr<Skin> skin_;
    std::map<int, int> jointOfNode_;  // glTF node → joint index
};

// The size test comes first because the subtraction is unsigned and would wrap for a string
// shorter than the tail.
bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// `loaded` is the parser's verdict; the model is built only from a parsed file.
bool Build(bool loaded, const tinygltf::Model& gltf, const std::string& label, const std::string& warn, Model& out,
           std::string& error) {
    if (!warn.empty()) log::Warn("{}: {}", label, warn);
    // A message already left by the parser is kept; the general one fills in only when there is
    // none.
    if (!loaded) {
        if (error.empty()) error = "cannot read " + label;
        return false;
    }
    Builder builder(gltf, label, out, error);
    return builder.Run();
}

}  // namespace

// Reads through tinygltf's own file access and picks the parser by the path's ending, unlike the
// two loaders below, which look at the first bytes.
bool LoadGltf(const std::string& path, Model& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string warn;
    const bool ok = EndsWith(path, ".glb") ? loader.LoadBinaryFromFile(&gltf, &error, &warn, path)
                                           : loader.LoadASCIIFromFile(&gltf, &error, &warn, path);
    return Build(ok, gltf, path, warn, out, error);
}

namespace {

// The files a glTF names (buffers, images) are assets too, found beside it.
tinygltf::FsCallbacks AssetFiles() {
    tinygltf::FsCallbacks fs{};
    fs.FileExists = [](const std::string& name, void*) { return assets::Exists(name); };
    fs.ExpandFilePath = [](const std::string& name, void*) { return name; };
    fs.ReadWholeFile = [](std::vector<unsigned char>* out, std::string* err, const std::string& name, void*) {
        const std::optional<std::string> bytes = assets::Read(name);
        if (!bytes) {
            if (err) *err += "cannot read " + assets::Describe(name) + "\n";
            return false;
        }
        out->assign(bytes->begin(), bytes->end());
        return true;
    };
    // A write is refused with a message, so a caller would see a failure and not a silent loss.
    fs.WriteWholeFile = [](std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
        if (err) *err += "assets are not written\n";
        return false;
    };
    return fs;
}

}  // namespace

// The callbacks make tinygltf fetch buffers and images through the asset functions, and `folder`
// is the base for their names: for models/tree/oak.gltf, a buffer called oak.bin is looked up as
// models/tree/oak.bin. A name without a slash gives an empty folder.
bool LoadGltfAsset(const std::string& name, Model& out, std::string& error) {
    const std::optional<std::string> bytes = assets::Read(name);
    if (!bytes) {
        error = "cannot read " + assets::Describe(name);
        return false;
    }
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks(AssetFiles());
    tinygltf::Model gltf;
    std::string warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
    const auto size = static_cast<unsigned int>(bytes->size());
    const std::size_t slash = name.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : name.substr(0, slash);
    // A binary glTF container starts with the four characters glTF, so the contents choose the
    // parser and the name's extension plays no part.
    const bool ok = bytes->starts_with("glTF") ? loader.LoadBinaryFromMemory(&gltf, &error, &warn, data, size, folder)
                                               : loader.LoadASCIIFromString(&gltf, &error, &warn, bytes->data(), size, folder);
    return Build(ok, gltf, assets::Describe(name), warn, out, error);
}

// Loads a model already in memory. `label` serves in messages and as the prefix of its image
// names, so two models given the same label would register their images under the same names. No
// asset callbacks are set and the base folder is empty, so files the model refers to are not
// looked up among the assets.
bool LoadGltfBytes(const std::string& bytes, const std::string& label, Model& out, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model gltf;
    std::string warn;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool ok = bytes.starts_with("glTF") ? loader.LoadBinaryFromMemory(&gltf, &error, &warn, data, size, "")
                                              : loader.LoadASCIIFromString(&gltf, &error, &warn, bytes.data(), size, "");
    return Build(ok, gltf, label, warn, out, error);
}

}  // namespace gf::models
