// Bezier path movers: the waypoints of a chain, one waypoint per frame, the closing leg,
// and the layout aid's copies along a curve.
#include "game/props/Bezier.h"
#include "game/props/CurveDisplay.h"
#include "game/props/LevelObjGenerator.h"
#include "engine/core/Log.h"
#include "engine/render/LineRenderer.h"
#include "tests/game/PropsFixture.h"

namespace glassfire::test {
namespace {

// Checks the two Bezier functions on fixed points, then runs the components that use such curves
// in small scenes. CurveDisplay turns its control points into a list of local waypoints on its
// first frame, and from then on moves its target along that list and hands the same path to a line
// renderer. The tests read waypoints() and compare the target or the drawn line with it.
// LevelObjGenerator differs in that it places copies in world space, and only when Generate is
// called.
TEST(BezierTest, BothFormsAgreeAndClamp) {
    const glm::vec3 p0(0, 0, 0), p1(1, 2, 0), p2(3, 2, 1), p3(4, 0, 2);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) {
        const glm::vec3 a = CalculateCubicBezierPoint(t, p0, p1, p2, p3);
        const glm::vec3 b = CalculateBezier(p0, p1, p2, p3, t);
        EXPECT_NEAR(glm::length(a - b), 0.0f, 1e-5f) << t;
    }
    EXPECT_EQ(CalculateBezier(p0, p1, p2, p3, 1.5f), p3);
    EXPECT_EQ(CalculateBezier(p0, p1, p2, p3, -1.0f), p0);
}

// Two curves (7 control points) under one parent with the target far from the path.
constexpr const char* kTwoCurves = R"({"objects": [
    {"name": "Path", "position": [100, 0, 0], "components": [{"type": "CurveDisplay", "target": "Path/Bottle", "speed": SPEED,
        "controlPoints": ["Path/P0", "Path/P1", "Path/P2", "Path/P3", "Path/P4", "Path/P5", "Path/P6"]}],
     "children": [{"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [1, 2, 0]},
                  {"name": "P2", "position": [3, 2, 0]}, {"name": "P3", "position": [4, 0, 0]},
                  {"name": "P4", "position": [5, -2, 0]}, {"name": "P5", "position": [7, -2, 0]},
                  {"name": "P6", "position": [8, 0, 0]}, {"name": "Bottle", "position": [0, 10, 0]}]}]})";

std::string TwoCurves(float speed) {
    // Works on a copy, as the template is a constant. The search is case-sensitive, so it skips
    // the "speed" key and finds the SPEED placeholder, which must be replaced before the text is
    // valid JSON.
    std::string s = kTwoCurves;
    s.replace(s.find("SPEED"), 5, std::to_string(speed));
    return s;
}

TEST_F(PropsTest, CurveDisplayBuildsFiftyWaypointsPerCurveFromLocalPositions) {
    AddScene(TwoCurves(1.0f));
    Frame();
    const auto* path = Find("Path").GetComponent<CurveDisplay>();
    // Neighbouring curves share an end point, so 7 control points make (7 - 1) / 3 = 2 curves, at
    // 50 waypoints each.
    ASSERT_EQ(path->waypoints().size(), 100u);
    // Sampling starts at t = 1/50, not 0, so the start of the curve is not a waypoint. The
    // expected points leave out the parent's x = 100, because waypoints are local.
    const glm::vec3 first = CalculateCubicBezierPoint(0.02f, {0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0});
    EXPECT_NEAR(glm::length(path->waypoints()[0] - first), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(path->waypoints()[49] - glm::vec3(4, 0, 0)), 0.0f, 1e-5f) << "curve 0 ends at t = 1";
    EXPECT_NEAR(glm::length(path->waypoints()[99] - glm::vec3(8, 0, 0)), 0.0f, 1e-5f);
}

TEST_F(PropsTest, CurveDisplayDrawsTheClosedPathTheTargetFollows) {
    std::string scene = TwoCurves(1.0f);
    // The searched text is 15 characters long, so the insertion lands just inside the bracket. The
    // first match is the component list of Path, the object that carries the CurveDisplay.
    scene.replace(scene.find(R"("components": [)") + 15, 0, R"({"type": "LineRenderer"}, )");
    AddScene(scene);
    Frame();
    const auto* path = Find("Path").GetComponent<CurveDisplay>();
    std::vector<glm::vec3> drawn;
    Find("Path").GetComponent<gf::LineRenderer>()->WorldPoints(drawn);
    ASSERT_EQ(drawn.size(), path->waypoints().size() + 1) << "every waypoint, and the leg back to the first";
    // The parent is neither turned nor scaled, so local waypoints become world points by adding
    // its position.
    const glm::vec3 parent(100, 0, 0);
    for (std::size_t i = 0; i < path->waypoints().size(); ++i)
        EXPECT_NEAR(glm::length(drawn[i] - (parent + path->waypoints()[i])), 0.0f, 1e-4f) << i;
    EXPECT_EQ(drawn.back(), drawn.front());
    // The pulling control points lie off the path: the line must not pass through them.
    for (const glm::vec3& handle : {glm::vec3(1, 2, 0), glm::vec3(3, 2, 0), glm::vec3(5, -2, 0)})
        for (const glm::vec3& p : drawn) EXPECT_GT(glm::length(p - (parent + handle)), 0.4f);
}

TEST_F(PropsTest, CurveDisplayTargetTravelsStraightToTheFirstWaypointFirst) {
    AddScene(TwoCurves(2.0f));
    Frame();
    const auto* path = Find("Path").GetComponent<CurveDisplay>();
    const glm::vec3 start(0, 10, 0);
    const glm::vec3 w0 = path->waypoints()[0];
    Frames(50);  // 1 s at 2 units per second, well short of the first waypoint
    const glm::vec3 now = Find("Path/Bottle").transform().localPosition;
    // The frame that built the path already moved the target, so 51 steps have run: 51 x 0.02 s x
    // 2 = 2.04 units, out of nearly 10 to the first waypoint.
    EXPECT_NEAR(glm::length(now - start), 2.0f + 2.0f * PropsTest::kStep, 1e-3f);
    EXPECT_GT(glm::dot(glm::normalize(now - start), glm::normalize(w0 - start)), 0.99999f) << "a straight line";
    EXPECT_EQ(path->waypointIndex(), 0);
}

TEST_F(PropsTest, CurveDisplayAdvancesOneWaypointPerFrameAndLoops) {
    // At 1000 units per second one 0.02 s frame could cover 20 units, more than the 10 to the
    // first waypoint or the 8 of the closing leg. Spare reach is dropped at a waypoint rather than
    // carried into the next leg.
    AddScene(TwoCurves(1000.0f));  // crosses the whole path in one frame's reach
    Frame();  // the first frame builds the path and already moves
    const auto* path = Find("Path").GetComponent<CurveDisplay>();
    EXPECT_EQ(Find("Path/Bottle").transform().localPosition, path->waypoints()[0]);
    for (int i = 1; i < 100; ++i) {
        Frame();
        EXPECT_EQ(Find("Path/Bottle").transform().localPosition, path->waypoints()[std::size_t(i)]) << i;
        // The index names the waypoint being approached, one ahead of the target's place; after
        // arriving at 99 it is already 0.
        EXPECT_EQ(path->waypointIndex(), (i + 1) % 100) << i;
    }
    Frame();
    EXPECT_EQ(Find("Path/Bottle").transform().localPosition, path->waypoints()[0]) << "back to the first waypoint";
}

TEST_F(PropsTest, CurveDisplayWithoutACurveLogsAndStaysPut) {
    gf::log::Capture log;
    AddScene(R"({"objects": [{"name": "Path", "components": [{"type": "CurveDisplay", "target": "Path/T",
        "controlPoints": ["Path/T"]}], "children": [{"name": "T", "position": [1, 2, 3]}]}]})");
    // A curve needs four control points and this scene gives one, so there are no waypoints for
    // the target to follow.
    Frames(5);
    EXPECT_TRUE(log.Contains("too few for a curve", gf::LogLevel::Error));
    EXPECT_EQ(Find("Path/T").transform().localPosition, glm::vec3(1, 2, 3));
}

TEST_F(PropsTest, LevelObjGeneratorCopiesTheTemplateAlongTheCurve) {
    AddScene(R"({"objects": [
        {"name": "Button", "active": false},
        {"name": "Gen", "position": [0, 1, 0], "components": [{"type": "LevelObjGenerator", "buttonPrefab": "Button",
            "frameCount": 4, "controlPoints": ["Gen/P0", "Gen/P1", "Gen/P2", "Gen/P3"]}],
         "children": [{"name": "P0", "position": [0, 0, 0]}, {"name": "P1", "position": [0, 4, 0]},
                      {"name": "P2", "position": [4, 4, 0]}, {"name": "P3", "position": [4, 0, 0]}]}]})");
    Frame();
    Find("Gen").GetComponent<LevelObjGenerator>()->Generate();
    const std::vector<gf::GameObject*> copies = world().FindAllByName("Button", true);
    // frameCount is the number of intervals, so 4 gives t = 0, 0.25, 0.5, 0.75 and 1: both ends
    // and five copies. The inactive template is found because the search includes inactive
    // objects.
    ASSERT_EQ(copies.size(), 6u) << "the template and five copies";
    // The children's positions raised by the generator's y = 1, since the copies are compared in
    // world space. At t = 0.5 they give (2, 4, 0).
    const glm::vec3 p[] = {{0, 1, 0}, {0, 5, 0}, {4, 5, 0}, {4, 1, 0}};
    // Starts at 1 because the template, loaded first, is expected at index 0, so copy i belongs to
    // t = (i - 1) / 4.
    for (std::size_t i = 1; i < copies.size(); ++i) {
        const float t = float(i - 1) * 0.25f;
        EXPECT_NEAR(glm::length(copies[i]->transform().position() - CalculateCubicBezierPoint(t, p[0], p[1], p[2], p[3])),
                    0.0f, 1e-5f)
            << "copy at t " << t;
    }
}

}  // namespace
}  // namespace glassfire::test
