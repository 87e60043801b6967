// Meshes by name, and vertex edits on a filter's own copy.
#include "engine/render/MeshFilter.h"

#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

using MeshFilterTest = RenderFixture;

TEST_F(MeshFilterTest, SetVerticesEditsOnlyTheOwnCopy) {
    MeshFilter& water = Add<MeshFilter>("Water");
    MeshFilter& floor = Add<MeshFilter>("Floor");
    water.mesh = floor.mesh = "plane";
    const Mesh* shared = floor.currentMesh();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(water.currentMesh(), shared);

    std::vector<glm::vec3> v = water.vertices();
    for (glm::vec3& p : v) p.y = 0.1f * p.x;  // a slope up towards +x
    water.SetVertices(v);

    const Mesh* own = water.currentMesh();
    EXPECT_NE(own, shared);
    EXPECT_EQ(water.vertices(), v);
    EXPECT_NEAR(own->bounds().max.y, 0.5f, 1e-5f);
    EXPECT_GT(own->version(), shared->version());
    // Normals lean away from the slope.
    EXPECT_LT(own->normals[0].x, -0.05f);
    // The other filter and the shared mesh are untouched.
    EXPECT_EQ(floor.currentMesh(), shared);
    EXPECT_FLOAT_EQ(shared->bounds().max.y, 0.0f);

    log::Capture capture;
    water.SetVertices({{0, 0, 0}});
    EXPECT_TRUE(capture.Contains("got 1 positions", LogLevel::Error));
    EXPECT_EQ(water.vertices(), v);
}

TEST_F(MeshFilterTest, ResolvesNamesAndReportsBadOnesOnce) {
    MeshFilter& f = Add<MeshFilter>("F");
    f.mesh = "lathe";
    f.profile = {{0.3f, 0}, {0.3f, 1}};
    f.segments = 10;
    ASSERT_NE(f.currentMesh(), nullptr);
    EXPECT_EQ(f.currentMesh()->positions.size(), 2u * 11 + 2u * 12);
    // Another filter with the same profile shares the mesh.
    MeshFilter& g = Add<MeshFilter>("G");
    g.mesh = "lathe";
    g.profile = f.profile;
    g.segments = 10;
    EXPECT_EQ(g.currentMesh(), f.currentMesh());

    log::Capture capture;
    f.mesh = "no-such-shape";
    EXPECT_EQ(f.currentMesh(), nullptr);
    EXPECT_EQ(f.currentMesh(), nullptr);
    f.mesh = "missing-model.gltf";
    EXPECT_EQ(f.currentMesh(), nullptr);
    int unknown = 0;
    for (const LogLine& line : capture.Lines()) unknown += line.text.find("no-such-shape") != std::string::npos;
    EXPECT_EQ(unknown, 1);
    EXPECT_TRUE(capture.Contains("missing-model.gltf", LogLevel::Error));
    // Back to a good name.
    f.mesh = "sphere";
    EXPECT_NE(f.currentMesh(), nullptr);
}

}  // namespace
}  // namespace gf::test
