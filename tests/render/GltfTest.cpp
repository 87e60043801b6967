// glTF models: geometry brought into our axes with its outside kept, materials, and bad files.
#include <filesystem>
#include <fstream>

#include "engine/core/Json.h"
#include "engine/core/Paths.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempDir.h"

namespace gf::test {
namespace {

// One triangle facing glTF's +z, moved 2 along glTF's x, red and blended.
void WriteTriangle(const std::string& folder, const std::string& name, int lastIndex = 2) {
    // Eighteen floats make 72 bytes: positions fill bytes 0 to 35 and normals start at byte 36,
    // which is the byteOffset of the second accessor below.
    const float data[] = {0, 0, 0, 1, 0, 0, 0, 1, 0,   // positions
                          0, 0, 1, 0, 0, 1, 0, 0, 1};  // normals
    // Only three indices are used; the fourth pads the array to 8 bytes. That is why the buffer is
    // 72 + 8 = 80 bytes long while the index view covers just 6. A lastIndex above 2 points past
    // the three vertices.
    const std::uint16_t indices[4] = {0, 1, std::uint16_t(lastIndex), 0};
    std::ofstream bin(folder + "/" + name + ".bin", std::ios::binary);
    bin.write(reinterpret_cast<const char*>(data), sizeof data);
    bin.write(reinterpret_cast<const char*>(indices), sizeof indices);
    // Closing flushes the data, so the file is complete before a loader opens it.
    bin.close();
    const Json gltf = {
        {"asset", {{"version", "2.0"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"mesh", 0}, {"translation", {2, 0, 0}}}}},
        {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}}}, {"indices", 2}, {"material", 0}}}}}}},
        {"materials", {{{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0, 0, 1}}}}, {"alphaMode", "BLEND"}}}},
        {"buffers", {{{"uri", name + ".bin"}, {"byteLength", 80}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 72}}, {{"buffer", 0}, {"byteOffset", 72}, {"byteLength", 6}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}, {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
          {{"bufferView", 0}, {"byteOffset", 36}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
    };
    // The stream is a temporary that closes at the end of this statement, so the file can be read
    // as soon as the function returns.
    std::ofstream(folder + "/" + name + ".gltf") << gltf.dump(2);
}

class GltfTest : public RenderFixture {
protected:
    TempDir dir;
};

TEST_F(GltfTest, MirrorsIntoOurAxesAndKeepsTheOutside) {
    WriteTriangle(dir.path(), "tri");
    Model model;
    std::string error;
    ASSERT_TRUE(models::LoadGltf(dir.File("tri.gltf"), model, error)) << error;
    const Mesh& m = *model.mesh;
    ASSERT_EQ(m.positions.size(), 3u);
    // The node moves x by 2 and the change of axes then negates x: 0 becomes 2 and then -2, and 1
    // becomes 3 and then -3. Y and z stay as written.
    EXPECT_TRUE(Near(m.positions[0], {-2, 0, 0}));
    EXPECT_TRUE(Near(m.positions[1], {-3, 0, 0}));
    EXPECT_TRUE(Near(m.positions[2], {-2, 1, 0}));
    EXPECT_TRUE(Near(m.normals[0], {0, 0, 1}));
    // Mirroring one axis reverses the winding. With the order 0, 1, 2 kept, the edges (-1, 0, 0)
    // and (0, 1, 0) would give a cross product along -z, against the normal. The positive dot
    // product therefore shows that the triangle was reordered as well.
    const glm::vec3 a = m.positions[m.indices[0]], b = m.positions[m.indices[1]], c = m.positions[m.indices[2]];
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), m.normals[0]), 0.0f);
    ASSERT_EQ(model.materials.size(), 1u);
    EXPECT_EQ(model.materials[0]->color, glm::vec4(1, 0, 0, 1));
    // The file has no glass flag of its own; the BLEND alpha mode is what turns it on.
    EXPECT_TRUE(model.materials[0]->glass);
}

TEST_F(GltfTest, BadFilesFailWithAReason) {
    // Three different failures are covered: an index of 7 with only three vertices, text that does
    // not parse, and a file that was never written.
    WriteTriangle(dir.path(), "beyond", 7);
    std::ofstream(dir.File("broken.gltf")) << "{ not json";
    for (const char* file : {"beyond.gltf", "broken.gltf", "absent.gltf"}) {
        Model model;
        std::string error;
        EXPECT_FALSE(models::LoadGltf(dir.File(file), model, error)) << file;
        EXPECT_FALSE(error.empty()) << file;
    }
}

TEST_F(GltfTest, RenderersUseTheMaterialsOfTheirModel) {
    // The asset directory is shared by the whole process, so it is saved here and put back before
    // the first ASSERT, which could otherwise leave the test with the temporary directory still
    // set.
    const std::string assets = paths::AssetDir();
    std::filesystem::create_directories(dir.File("models"));
    WriteTriangle(dir.File("models"), "gltf-test-model");
    paths::SetAssetDir(dir.path());
    MeshRenderer& r = Add<MeshRenderer>("Model");
    MeshFilter* f = r.gameObject().AddComponent<MeshFilter>();
    f->mesh = "gltf-test-model.gltf";
    // The mesh is fetched while the temporary directory is in force, because its name is relative
    // to the models folder there.
    const Mesh* mesh = f->currentMesh();
    paths::SetAssetDir(assets);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->subMeshCount(), 1);
    // No material was set on the renderer, so this red can only come from the model that the
    // filter beside it loaded.
    EXPECT_EQ(r.sharedMaterial(0).color, glm::vec4(1, 0, 0, 1));
}

}  // namespace
}  // namespace gf::test
