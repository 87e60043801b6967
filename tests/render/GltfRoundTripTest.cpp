// Models our tool writes load back as they were built: same vertices, outside and materials.
#include "engine/render/Model.h"
#include "tests/render/RenderFixture.h"
#include "tests/support/TempDir.h"
#include "tools/meshgen/GltfWriter.h"
#include "tools/meshgen/Models.h"

namespace gf::test {
namespace {

// Takes each recipe through WriteGltf and LoadGltf and compares the result with the mesh still in
// memory. The ASSERT checks leave the whole test at the first mismatch, so recipes later in the
// list are not reached after one fails.
TEST(GltfRoundTrip, WrittenModelsLoadBackUnchanged) {
    TempDir dir;
    for (const meshgen::ModelRecipe& recipe : meshgen::AllModels()) {
        std::vector<const Material*> materials;
        // These are borrowed pointers: the recipe keeps ownership, so it has to outlive the
        // vector.
        for (const auto& m : recipe.materials) materials.push_back(m.get());
        std::string error;
        ASSERT_TRUE(meshgen::WriteGltf(dir.File(recipe.file), recipe.mesh, materials, error)) << error;
        Model back;
        ASSERT_TRUE(models::LoadGltf(dir.File(recipe.file), back, error)) << error;

        const Mesh& a = recipe.mesh;
        const Mesh& b = *back.mesh;
        // The sizes are settled before the loop, which indexes both meshes with one counter.
        ASSERT_EQ(b.positions.size(), a.positions.size()) << recipe.file;
        ASSERT_EQ(b.indices, a.indices) << recipe.file;
        for (std::size_t i = 0; i < a.positions.size(); ++i) {
            ASSERT_TRUE(Near(b.positions[i], a.positions[i], 1e-6f)) << recipe.file << " vertex " << i;
            // Normals get a tolerance ten times wider than positions, 1e-5 against 1e-6.
            ASSERT_TRUE(Near(b.normals[i], a.normals[i], 1e-5f)) << recipe.file << " normal " << i;
            ASSERT_NEAR(b.uvs[i].y, a.uvs[i].y, 1e-6f);
        }
        ASSERT_EQ(b.subMeshCount(), a.subMeshCount());
        // Equal counts here keep the indexing of back.materials below in range.
        ASSERT_EQ(back.materials.size(), recipe.materials.size());
        for (std::size_t m = 0; m < recipe.materials.size(); ++m) {
            EXPECT_EQ(back.materials[m]->color, recipe.materials[m]->color);
            EXPECT_EQ(back.materials[m]->glass, recipe.materials[m]->glass);
            EXPECT_NEAR(back.materials[m]->smoothness, recipe.materials[m]->smoothness, 1e-6f);
        }
    }
}

TEST(GltfRoundTrip, RefusesMaterialsThatDoNotMatchTheSubMeshes) {
    TempDir dir;
    const meshgen::ModelRecipe gun = meshgen::Handgun();
    std::string error;
    // The single material is too few for this model, so the write is refused before any load is
    // tried. The message is checked too, since an unwritable path would also return false.
    EXPECT_FALSE(meshgen::WriteGltf(dir.File("gun.gltf"), gun.mesh, {gun.materials[0].get()}, error));
    EXPECT_NE(error.find("one material per sub-mesh"), std::string::npos) << error;
}

}  // namespace
}  // namespace gf::test
