// Skinned models: a glTF skin survives our writer and loader, the renderer's joints are
// objects in the rest pose, and bending one moves each vertex by its joints' matrices.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Model.h"
#include "engine/render/Register.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"
#include "tests/render/SkinnedBar.h"
#include "tests/support/TempDir.h"

namespace gf::test {
namespace {

// Where the vertex shader puts a vertex: its joints' matrices mixed by its weights.
glm::vec3 Skinned(const Mesh& mesh, const std::vector<glm::mat4>& joints, std::size_t v) {
    // The sum starts from zero because the weighted matrices together make up the whole result.
    // With affine matrices and weights that sum to 1, the mix keeps w at 1, so it can be dropped
    // without a divide.
    glm::mat4 m(0.0f);
    for (int c = 0; c < 4; ++c) m += mesh.weights[v][c] * joints[mesh.joints[v][c]];
    return glm::vec3(m * glm::vec4(mesh.positions[v], 1.0f));
}

class SkinningTest : public ::testing::Test {
protected:
    void SetUp() override {
        log::SetEcho(false);
        RegisterRenderTypes();
        std::filesystem::create_directories(dir.File("models"));
        std::string error;
        ASSERT_TRUE(WriteBar(dir.path(), Material::Default(), error)) << error;
        // Read before it is replaced: the asset folder is global, so TearDown has to put this
        // value back for later tests.
        previous = paths::AssetDir();
        paths::SetAssetDir(dir.path());
    }
    void TearDown() override { paths::SetAssetDir(previous); }

    TempDir dir;
    std::string previous;
};

TEST_F(SkinningTest, TheSkinSurvivesWritingAndLoading) {
    Model model;
    std::string error;
    ASSERT_TRUE(models::LoadGltf(dir.File("models/bar.gltf"), model, error)) << error;
    ASSERT_TRUE(model.skin);
    ASSERT_EQ(model.skin->joints.size(), 2u);
    EXPECT_EQ(model.skin->PathOf(1), "Root/Tip");
    EXPECT_EQ(model.skin->joints[1].parent, 0);
    EXPECT_NEAR(model.skin->joints[1].restPosition.y, 1.0f, 1e-6f);
    // The fourth column holds the translation. It takes the tip's rest height of 1 back off, so at
    // rest the joint and its inverse bind cancel.
    EXPECT_NEAR(model.skin->joints[1].inverseBind[3].y, -1.0f, 1e-6f);
    const Mesh& mesh = *model.mesh;
    ASSERT_TRUE(mesh.skinned());
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        // Worked out from the loaded position, so the check needs no particular vertex order.
        // BarWeights puts joint 1 in the second slot, so weights.y is the tip's share: (1.0 - 0.8)
        // / 0.4 = 0.5 at 1 m.
        const meshgen::VertexWeights want = BarWeights(mesh.positions[v]);
        EXPECT_NEAR(mesh.weights[v].y, want.weights.y, 1e-5f) << "vertex " << v;
        EXPECT_NEAR(mesh.weights[v].x + mesh.weights[v].y, 1.0f, 1e-5f);
    }
}

TEST_F(SkinningTest, BendingTheTipNinetyDegreesMovesEachVertexByItsJoints) {
    World world;
    GameObject& bar = world.CreateObject("Bar");
    // Standing off the origin shows that the joint matrices are relative to the renderer's object:
    // the rest check below expects plain mesh positions, without the 5.
    bar.transform().localPosition = {5, 0, 0};
    bar.AddComponent<MeshFilter>()->mesh = "bar.gltf";
    auto* renderer = bar.AddComponent<SkinnedMeshRenderer>();
    world.Frame(0.02f);
    ASSERT_EQ(renderer->jointCount(), 2);
    GameObject* tip = bar.Find("Root/Tip");
    ASSERT_TRUE(tip) << "the joints are made below the renderer's object";
    EXPECT_EQ(renderer->joint(1), tip);
    EXPECT_NEAR(tip->transform().position().y, 1.0f, 1e-6f);

    const Mesh& mesh = *renderer->filter()->currentMesh();
    const std::vector<glm::mat4>* rest = renderer->jointMatrices();
    ASSERT_TRUE(rest);
    for (std::size_t v = 0; v < mesh.positions.size(); ++v)
        EXPECT_NEAR(glm::distance(Skinned(mesh, *rest, v), mesh.positions[v]), 0.0f, 1e-5f) << "at rest nothing moves";

    // A quarter turn about z: the part above the tip joint now points along -x.
    tip->transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    const std::vector<glm::mat4>& bent = *renderer->jointMatrices();
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
        const glm::vec3 p = mesh.positions[v];
        // A quarter turn takes an offset (x, y) to (-y, x). The offset from the joint is (p.x, p.y
        // - 1), so a top corner at (0.1, 2) lands at (-1, 1.1).
        const glm::vec3 byTip{1.0f - p.y, 1.0f + p.x, p.z};  // about the joint at (0, 1, 0)
        const float w = BarWeights(p).weights.y;
        EXPECT_NEAR(glm::distance(Skinned(mesh, bent, v), glm::mix(p, byTip, w)), 0.0f, 1e-4f) << "vertex " << v;
    }
    // The bounds reach the bent tip, so culling keeps it.
    const Bounds b = renderer->WorldBounds(mesh, bar.transform().LocalToWorld());
    // The bent top reaches x = 5 - 1 = 4 in the world. The upright bar ends at 4.9, so bounds of
    // the rest pose would fail the 4.7 limit.
    EXPECT_LE(b.min.x, 5.0f - 0.3f);
}

TEST_F(SkinningTest, AModelWithoutASkinDrawsRigidAndSaysSo) {
    World world;
    GameObject& box = world.CreateObject("Box");
    box.AddComponent<MeshFilter>()->mesh = "box";
    auto* renderer = box.AddComponent<SkinnedMeshRenderer>();
    world.Frame(0.02f);
    EXPECT_EQ(renderer->jointCount(), 0);
    // Null, not an empty list, stands for no skin, so callers have to test the pointer before they
    // follow it.
    EXPECT_EQ(renderer->jointMatrices(), nullptr);
}

}  // namespace
}  // namespace gf::test
