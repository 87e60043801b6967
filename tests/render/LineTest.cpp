// Line ribbons: camera-facing, tapering, with round caps and corners.
#include "engine/render/LineRenderer.h"

#include "engine/render/internal/UnlitGeometry.h"
#include "tests/render/RenderFixture.h"

namespace gf::test {
namespace {

using LineTest = RenderFixture;

TEST_F(LineTest, RibbonFacesTheEyeAndTapersFromStartToEndWidth) {
    LineRenderer& line = Add<LineRenderer>("Rope");
    line.points = {{0, 0, 0}, {4, 0, 0}};
    line.startWidth = 0.4f;
    line.endWidth = 0.1f;
    std::vector<UnlitVertex> out;
    AppendLineRibbon(line, line.points, {2, 0, -10}, out);  // seen from the front
    ASSERT_EQ(out.size(), 6u);
    float startSpan = 0, endSpan = 0;
    for (const UnlitVertex& v : out) {
        EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);  // spread across the view, not towards it
        (v.position.x < 2 ? startSpan : endSpan) = std::max(v.position.x < 2 ? startSpan : endSpan, std::abs(v.position.y) * 2);
    }
    EXPECT_NEAR(startSpan, 0.4f, 1e-5f);
    EXPECT_NEAR(endSpan, 0.1f, 1e-5f);

    // Seen from above the ribbon lies flat in x-z instead.
    out.clear();
    AppendLineRibbon(line, line.points, {2, 10, 0}, out);
    for (const UnlitVertex& v : out) EXPECT_NEAR(v.position.y, 0.0f, 1e-5f);
}

TEST_F(LineTest, CapsAndCornersAddTheirPoints) {
    LineRenderer& line = Add<LineRenderer>("Path");
    line.points = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}};
    const glm::vec3 eye{1, 1, -10};
    std::vector<UnlitVertex> plain, capped, rounded;
    AppendLineRibbon(line, line.points, eye, plain);
    EXPECT_EQ(plain.size(), 2u * 6);
    line.numCapVertices = 5;
    AppendLineRibbon(line, line.points, eye, capped);
    EXPECT_EQ(capped.size(), plain.size() + 2u * (5 + 1) * 3);  // a fan of 6 triangles per end
    line.numCapVertices = 0;
    line.numCornerVertices = 4;
    AppendLineRibbon(line, line.points, eye, rounded);
    // The bend becomes 4 + 2 points, so the path has 1 + 6 + 1 points: 7 segments.
    EXPECT_EQ(rounded.size(), 7u * 6);
    // Nothing to draw from a single point or from repeats of one point.
    std::vector<UnlitVertex> none;
    AppendLineRibbon(line, {{1, 1, 1}, {1, 1, 1}}, eye, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(LineTest, LocalPointsFollowTheObjectAndBadIndicesAreRefused) {
    LineRenderer& line = Add<LineRenderer>("Local", {10, 0, 0});
    line.useWorldSpace = false;
    line.SetPositionCount(2);
    line.SetPosition(1, {0, 3, 0});
    std::vector<glm::vec3> world;
    line.WorldPoints(world);
    ASSERT_EQ(world.size(), 2u);
    EXPECT_TRUE(Near(world[1], {10, 3, 0}));
    log::Capture capture;
    line.SetPosition(2, {1, 1, 1});
    EXPECT_TRUE(capture.Contains("has no point 2", LogLevel::Error));
    line.SetPositionCount(4);
    EXPECT_EQ(line.GetPosition(3), glm::vec3(0, 3, 0));
}

}  // namespace
}  // namespace gf::test
