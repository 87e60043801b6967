/*
 * Writes a mesh with its materials, and a skeleton if there is one, as a glTF 2.0 file through
 * tinygltf. The input is checked first, then x is mirrored to get from the engine's axes to
 * glTF's, and the arrays are appended to one shared buffer that views and accessors describe. The
 * mirroring touches positions, normals, triangle order, joint transforms and inverse binds, and
 * has to stay the same in each or skin and skeleton drift apart. The mesh's node must be added
 * before the joints, and the buffer handed to the model after them, since the skin still appends
 * to it.
 */
#include "tools/meshgen/GltfWriter.h"

#include <tiny_gltf.h>

#include <cstring>
#include <limits>
#include <map>

namespace gf::meshgen {
namespace {

// Copies the values as raw bytes, so T must be a plain, tightly packed type. The padding comes
// after the data and readies the buffer for the next array: 6 bytes would be followed by two
// zeros. Callers therefore give the view its length from the element count, not from the buffer's
// growth.
template <class T>
std::size_t Append(std::vector<unsigned char>& buffer, const std::vector<T>& values) {
    const std::size_t offset = buffer.size();
    buffer.resize(offset + values.size() * sizeof(T));
    std::memcpy(buffer.data() + offset, values.data(), values.size() * sizeof(T));
    while (buffer.size() % 4) buffer.push_back(0);  // accessors start on 4-byte boundaries
    return offset;
}

// Returns the new view's index, which accessors use to refer to it. Buffer 0 is the single buffer
// the file has.
int View(tinygltf::Model& m, std::size_t offset, std::size_t length, int target) {
    tinygltf::BufferView v;
    v.buffer = 0;
    v.byteOffset = offset;
    v.byteLength = length;
    v.target = target;
    m.bufferViews.push_back(v);
    return int(m.bufferViews.size()) - 1;
}

// The offset counts from the start of the view, not of the buffer.
int Accessor(tinygltf::Model& m, int view, std::size_t offset, int componentType, std::size_t count, int type) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.byteOffset = offset;
    a.componentType = componentType;
    a.count = count;
    a.type = type;
    m.accessors.push_back(a);
    return int(m.accessors.size()) - 1;
}

tinygltf::Material ToGltf(const Material& source, int index) {
    tinygltf::Material g;
    g.name = "material" + std::to_string(index);
    g.pbrMetallicRoughness.baseColorFactor = {source.color.r, source.color.g, source.color.b, source.color.a};
    g.pbrMetallicRoughness.metallicFactor = 0.0;
    // Roughness is the opposite of smoothness: 0.8 becomes 0.2.
    g.pbrMetallicRoughness.roughnessFactor = 1.0 - double(source.smoothness);
    g.emissiveFactor = {source.emissive.r, source.emissive.g, source.emissive.b};
    g.alphaMode = source.glass ? "BLEND" : "OPAQUE";
    return g;
}

// Negates x and is its own inverse, so putting it on both sides of a matrix expresses that matrix
// in the mirrored axes.
const glm::mat4 kMirrorX(glm::vec4(-1, 0, 0, 0), glm::vec4(0, 1, 0, 0), glm::vec4(0, 0, 1, 0), glm::vec4(0, 0, 0, 1));

// The skin's joints as nodes 1.. (node 0 holds the mesh) and the skin that names them.
bool AddSkin(tinygltf::Model& m, tinygltf::Buffer& buffer, const Skin& skin, std::string& error) {
    std::vector<float> inverseBinds;
    tinygltf::Skin g;
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        const SkinJoint& joint = skin.joints[j];
        // A joint is entered in its parent's child list as soon as it is read, so the parent's
        // node must already exist. A root's -1 passes the test.
        if (joint.parent >= int(j)) {
            error = "skin joints must come after their parents";
            return false;
        }
        tinygltf::Node node;
        node.name = joint.name;
        node.translation = {-joint.restPosition.x, joint.restPosition.y, joint.restPosition.z};
        const glm::quat& q = joint.restRotation;
        // Mirroring x reverses turns about y and z but not about x: 30 degrees about y become -30,
        // while 30 about x stay 30.
        node.rotation = {q.x, -q.y, -q.z, q.w};
        node.scale = {joint.restScale.x, joint.restScale.y, joint.restScale.z};
        m.nodes.push_back(node);
        const int index = int(m.nodes.size()) - 1;
        // Joint j is node j + 1, because node 0 is the mesh.
        if (joint.parent >= 0) m.nodes[std::size_t(joint.parent) + 1].children.push_back(index);
        g.joints.push_back(index);
        const glm::mat4 ib = kMirrorX * joint.inverseBind * kMirrorX;
        // The matrix is written column by column, as glTF expects, so c = 12 is the x of the
        // translation.
        for (int c = 0; c < 16; ++c) inverseBinds.push_back(ib[c / 4][c % 4]);
    }
    const std::size_t at = Append(buffer.data, inverseBinds);
    // The target is 0 because these matrices are neither vertex nor index data.
    const int view = View(m, at, inverseBinds.size() * sizeof(float), 0);
    g.inverseBindMatrices = Accessor(m, view, 0, TINYGLTF_COMPONENT_TYPE_FLOAT, skin.joints.size(), TINYGLTF_TYPE_MAT4);
    m.skins.push_back(g);
    return true;
}

}  // namespace

bool WriteGltf(const std::string& path, const Mesh& mesh, const std::vector<const Material*>& materials,
               std::string& error, const Skin* skin) {
    // Without a skin this test is skipped, and any weights the mesh has are left out of the file.
    if (skin && (!mesh.skinned() || skin->joints.empty() || int(skin->joints.size()) > Skin::kMaxJoints)) {
        error = "a skinned model needs joints and weights on every vertex and 1 to 64 joints";
        return false;
    }
    if (mesh.positions.empty() || mesh.indices.empty() || mesh.normals.size() != mesh.positions.size()) {
        error = "the mesh has no triangles or lacks normals";
        return false;
    }
    if (int(materials.size()) != mesh.subMeshCount()) {
        error = "one material per sub-mesh is needed (" + std::to_string(mesh.subMeshCount()) + " sub-meshes, " +
                std::to_string(materials.size()) + " materials)";
        return false;
    }
    // An empty sub-mesh would need an accessor of count 0, which glTF does not allow.
    for (int s = 0; s < mesh.subMeshCount(); ++s)
        if (mesh.subMesh(s).indexCount == 0) {
            error = "sub-mesh " + std::to_string(s) + " has no triangles";
            return false;
        }
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uvs;
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3 p = mesh.positions[i] * glm::vec3(-1, 1, 1);
        positions.push_back(p);
        normals.push_back(mesh.normals[i] * glm::vec3(-1, 1, 1));
        // Missing texture coordinates are filled with zeros so that the array is as long as the
        // positions. The flip below is needed because glTF counts v from the top of the image.
        const glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0.0f);
        uvs.push_back({uv.x, 1.0f - uv.y});
        // The bounds are taken after mirroring, since glTF requires the position accessor to state
        // the range of the stored values.
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Mirroring turns triangles inside out, so the last two corners are swapped: 0, 1, 2 becomes
    // 0, 2, 1. Each triangle keeps its place in the list, and the sub-meshes' index ranges still
    // hold.
    std::vector<std::uint32_t> indices(mesh.indices.size());
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        indices[t] = mesh.indices[t];
        indices[t + 1] = mesh.indices[t + 2];
        indices[t + 2] = mesh.indices[t + 1];
    }

    tinygltf::Model m;
    m.asset.version = "2.0";
    m.asset.generator = "glassfire meshgen";
    tinygltf::Buffer buffer;
    const std::size_t posAt = Append(buffer.data, positions);
    const std::size_t nrmAt = Append(buffer.data, normals);
    const std::size_t uvAt = Append(buffer.data, uvs);
    const std::size_t idxAt = Append(buffer.data, indices);
    const std::size_t jointsAt = skin ? Append(buffer.data, mesh.joints) : 0;
    const std::size_t weightsAt = skin ? Append(buffer.data, mesh.weights) : 0;

    const int posView = View(m, posAt, positions.size() * sizeof(glm::vec3), TINYGLTF_TARGET_ARRAY_BUFFER);
    const int nrmView = View(m, nrmAt, normals.size() * sizeof(glm::vec3), TINYGLTF_TARGET_ARRAY_BUFFER);
    const int uvView = View(m, uvAt, uvs.size() * sizeof(glm::vec2), TINYGLTF_TARGET_ARRAY_BUFFER);
    const int idxView = View(m, idxAt, indices.size() * sizeof(std::uint32_t), TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    const int pos = Accessor(m, posView, 0, TINYGLTF_COMPONENT_TYPE_FLOAT, positions.size(), TINYGLTF_TYPE_VEC3);
    m.accessors[std::size_t(pos)].minValues = {lo.x, lo.y, lo.z};
    m.accessors[std::size_t(pos)].maxValues = {hi.x, hi.y, hi.z};
    const int nrm = Accessor(m, nrmView, 0, TINYGLTF_COMPONENT_TYPE_FLOAT, normals.size(), TINYGLTF_TYPE_VEC3);
    const int uv = Accessor(m, uvView, 0, TINYGLTF_COMPONENT_TYPE_FLOAT, uvs.size(), TINYGLTF_TYPE_VEC2);
    std::map<std::string, int> attributes = {{"POSITION", pos}, {"NORMAL", nrm}, {"TEXCOORD_0", uv}};
    if (skin) {
        // The stored joint numbers index the skin's joint list, not the nodes, so they need no
        // shift by one.
        const int jointsView = View(m, jointsAt, mesh.joints.size() * sizeof(glm::u16vec4), TINYGLTF_TARGET_ARRAY_BUFFER);
        const int weightsView = View(m, weightsAt, mesh.weights.size() * sizeof(glm::vec4), TINYGLTF_TARGET_ARRAY_BUFFER);
        attributes["JOINTS_0"] =
            Accessor(m, jointsView, 0, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, mesh.joints.size(), TINYGLTF_TYPE_VEC4);
        attributes["WEIGHTS_0"] = Accessor(m, weightsView, 0, TINYGLTF_COMPONENT_TYPE_FLOAT, mesh.weights.size(), TINYGLTF_TYPE_VEC4);
    }

    tinygltf::Mesh gmesh;
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const SubMesh sub = mesh.subMesh(s);
        tinygltf::Primitive p;
        p.attributes = attributes;
        // The primitives share the vertex attributes and one index view and differ in where they
        // start: a first index of 300 is byte 1200.
        p.indices = Accessor(m, idxView, sub.firstIndex * sizeof(std::uint32_t), TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT,
                             sub.indexCount, TINYGLTF_TYPE_SCALAR);
        p.material = s;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        gmesh.primitives.push_back(p);
        m.materials.push_back(ToGltf(*materials[std::size_t(s)], s));
    }
    m.meshes.push_back(gmesh);
    tinygltf::Node node;
    node.mesh = 0;
    m.nodes.push_back(node);
    tinygltf::Scene scene;
    scene.nodes = {0};
    if (skin) {
        // Joints without a parent also become roots of the scene; the others are reached through
        // their parents' child lists.
        if (!AddSkin(m, buffer, *skin, error)) return false;
        m.nodes[0].skin = 0;
        for (std::size_t j = 0; j < skin->joints.size(); ++j)
            if (skin->joints[j].parent < 0) scene.nodes.push_back(int(j) + 1);
    }
    // The buffer is copied into the model here, so anything appended to it later would be missing
    // from the file.
    m.buffers.push_back(buffer);
    m.scenes.push_back(scene);
    m.defaultScene = 0;

    tinygltf::TinyGLTF writer;
    // A path ending in exactly ".glb" gives the binary form, any other the indented text form. The
    // buffer is embedded, so the model is a single file either way.
    const bool binary = path.size() > 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    if (!writer.WriteGltfSceneToFile(&m, path, true, true, !binary, binary)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace gf::meshgen
