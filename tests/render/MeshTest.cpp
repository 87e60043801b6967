// Built-in shapes and lathes: vertex counts, outward winding and normals, sizes.
#include "engine/render/MeshShapes.h"

#include <algorithm>

#include "tools/meshgen/Extrusion.h"

#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

// Every triangle's winding agrees with its vertices' normals, and the normals are unit length.
void ExpectOutwardAndUnit(const Mesh& m, const char* label) {
    ASSERT_EQ(m.normals.size(), m.positions.size()) << label;
    int wrong = 0;
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        const glm::vec3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;  // the points of a lathe at radius 0
        const glm::vec3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        if (glm::dot(face, n) <= 0.0f) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << label << ": triangles wound inwards";
    for (const glm::vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << label;
}

TEST(Shapes, WindOutwardAndHaveTheAuthoredSizes) {
    struct Case {
        const char* name;
        glm::vec3 min, max;
    } const cases[] = {
        {"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},      {"plane", {-5, 0, -5}, {5, 0, 5}},
        {"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},            {"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},       {"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
    };
    for (const Case& c : cases) {
        Mesh m;
        ASSERT_TRUE(shapes::ByName(c.name, m)) << c.name;
        ExpectOutwardAndUnit(m, c.name);
        EXPECT_TRUE(Near(m.bounds().min, c.min)) << c.name;
        EXPECT_TRUE(Near(m.bounds().max, c.max)) << c.name;
    }
    Mesh none;
    EXPECT_FALSE(shapes::ByName("teapot", none));
    // The plane has inner vertices for surfaces that heave.
    EXPECT_EQ(shapes::Plane().positions.size(), 121u);
    // The quad faces a camera that looks along +z.
    EXPECT_TRUE(Near(shapes::Quad().normals[0], {0, 0, -1}));
}

TEST(Lathe, CountsVerticesPerRingPlusCapsAtEndsWithARadius) {
    const int segments = 8, ring = segments + 1;
    struct Case {
        std::vector<glm::vec2> profile;
        std::size_t vertices, triangles;
    } const cases[] = {
        // Bottle: flat bottom, body, shoulder, open neck top of radius 0.1.
        {{{0.3f, 0}, {0.3f, 0.6f}, {0.1f, 0.8f}, {0.1f, 1.0f}}, 4u * ring + 2u * (1 + ring), 3u * segments * 2 + 2u * segments},
        // Closed at both ends by radius 0: no caps.
        {{{0, 0}, {0.5f, 0.5f}, {0, 1}}, 3u * ring, 2u * segments * 2},
        // Cap at the bottom only.
        {{{0.4f, 0}, {0, 1}}, 2u * ring + (1 + ring), 1u * segments * 2 + segments},
    };
    for (const Case& c : cases) {
        const Mesh m = shapes::Lathe(c.profile, segments);
        EXPECT_EQ(m.positions.size(), c.vertices);
        EXPECT_EQ(m.triangleCount(), c.triangles);
        EXPECT_EQ(m.uvs.size(), c.vertices);
        ExpectOutwardAndUnit(m, "lathe");
    }
}

TEST(Lathe, NormalsFollowTheProfile) {
    const Mesh tube = shapes::Lathe({{0.5f, 0}, {0.5f, 2}}, 12);
    for (int j = 0; j <= 12; ++j) {
        const glm::vec3 p = tube.positions[std::size_t(j)];
        EXPECT_TRUE(Near(tube.normals[std::size_t(j)], glm::normalize(glm::vec3(p.x, 0, p.z))));
    }
    // A cone's side leans up by its slope: radius 1 to 0 over height 1 is 45 degrees.
    const Mesh cone = shapes::Lathe({{1, 0}, {0, 1}}, 6);
    EXPECT_NEAR(cone.normals[0].y, std::sqrt(0.5f), 1e-4f);
    // The bottom cap looks down.
    EXPECT_TRUE(Near(cone.normals.back(), {0, -1, 0}));
}

TEST(Lathe, RejectsTooLittleToTurn) {
    log::Capture capture;
    EXPECT_TRUE(shapes::Lathe({{0.5f, 0}}, 12).positions.empty());
    EXPECT_TRUE(shapes::Lathe({{0.5f, 0}, {0.5f, 1}}, 2).positions.empty());
    EXPECT_TRUE(capture.Contains("lathe mesh needs", LogLevel::Error));
}

// A rope's cord: round about its line wherever the line goes, facing out, and rebuilt in
// the same mesh without losing what the renderer uploaded.
TEST(Tube, RoundAboutItsLineFacingOutOnEveryCourse) {
    const float radius = 0.02f;
    const int sides = 8, ring = sides + 1;
    struct Case {
        const char* label;
        std::vector<glm::vec3> line;
    } const cases[] = {
        {"hanging straight down", {{0, 8, 0}, {0, 7, 0}, {0, 6, 0}}},
        {"bent through a right angle", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}}},
        {"swinging, with two points on one spot", {{0, 8, 0}, {0.3f, 7, 0.1f}, {0.3f, 7, 0.1f}, {0.9f, 6.1f, 0.2f}}},
    };
    for (const Case& c : cases) {
        Mesh m;
        shapes::BuildTube(c.line, radius, sides, m);
        ASSERT_EQ(m.positions.size(), c.line.size() * std::size_t(ring)) << c.label;
        EXPECT_EQ(m.triangleCount(), (c.line.size() - 1) * std::size_t(sides) * 2) << c.label;
        ExpectOutwardAndUnit(m, c.label);
        for (std::size_t i = 0; i < m.positions.size(); ++i) {
            const glm::vec3 centre = c.line[i / std::size_t(ring)];
            EXPECT_NEAR(glm::length(m.positions[i] - centre), radius, 1e-5f) << c.label << " vertex " << i;
            EXPECT_TRUE(Near(m.positions[i], centre + m.normals[i] * radius)) << c.label << " vertex " << i;
        }
    }
    Mesh rope;
    shapes::BuildTube(cases[0].line, radius, sides, rope);
    const auto version = rope.version();
    shapes::BuildTube(cases[1].line, radius, sides, rope);
    EXPECT_GT(rope.version(), version) << "a rebuilt tube uploads again";
    EXPECT_NEAR(rope.bounds().max.x, 1.0f + radius, 1e-5f);
    shapes::BuildTube({{0, 0, 0}}, radius, sides, rope);
    EXPECT_TRUE(rope.positions.empty() && rope.indices.empty()) << "one point draws nothing";
}

// A flat part cut from a side view: a concave outline (a grip with its guard) fills with
// its own area on both faces, every wall faces out, and either winding gives the same part.
TEST(Extrude, FillsAConcaveOutlineAndFacesOutWhicheverWayItIsWound) {
    const std::vector<glm::vec2> guard = {{0, 0}, {0, -0.03f}, {0.04f, -0.03f}, {0.04f, 0}, {0.035f, 0}, {0.035f, -0.025f},
                                          {0.005f, -0.025f}, {0.005f, 0}};  // a U: 0.04 x 0.03 less 0.03 x 0.025
    const float area = 0.04f * 0.03f - 0.03f * 0.025f;
    for (bool reversed : {false, true}) {
        std::vector<glm::vec2> outline = guard;
        if (reversed) std::reverse(outline.begin(), outline.end());
        const Mesh m = meshgen::Extrude(outline, 0.01f);
        const char* label = reversed ? "clockwise" : "counter-clockwise";
        ExpectOutwardAndUnit(m, label);
        float filled = 0.0f;
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
            const glm::vec3 n = m.normals[m.indices[i]];
            if (std::abs(n.x) > 0.99f) filled += 0.5f * glm::length(glm::cross(b - a, c - a));
        }
        EXPECT_NEAR(filled, 2.0f * area, 1e-6f) << label << ": both faces fill the outline, no more";
        EXPECT_TRUE(Near(m.bounds().min, {-0.005f, -0.03f, 0.0f}, 1e-6f)) << label;
        EXPECT_TRUE(Near(m.bounds().max, {0.005f, 0.0f, 0.04f}, 1e-6f)) << label;
    }
    EXPECT_TRUE(meshgen::Extrude({{0, 0}, {1, 0}}, 0.01f).positions.empty()) << "two points are no outline";
}

TEST(Mesh, RecalculatedNormalsAndBoundsFollowEditedVertices) {
    Mesh m = shapes::Plane();
    for (glm::vec3& p : m.positions) p.y = 2.0f;
    const auto before = m.version();
    m.RecalculateNormals();
    m.MarkChanged();
    EXPECT_GT(m.version(), before);
    EXPECT_NEAR(m.bounds().min.y, 2.0f, 1e-6f);
    for (const glm::vec3& n : m.normals) EXPECT_TRUE(Near(n, {0, 1, 0}));
}

}  // namespace
}  // namespace gf::test
