// Keyframed curves: tangent modes, wrap modes and the JSON form.
#include <gtest/gtest.h>

#include "engine/anim/Curve.h"
#include "engine/core/Json.h"

namespace gf {
namespace {

// For curves that must be valid. A parse failure is reported with the parser's reason, and the
// test goes on with whatever the curve then holds.
Curve Parse(const char* text) {
    Curve c;
    std::string error;
    EXPECT_TRUE(Curve::FromJson(Json::parse(text), c, error)) << error;
    return c;
}

TEST(Curve, EvaluatesEachTangentMode) {
    struct Case {
        const char* json;
        float t;
        float expected;
    };
    // A key is [time, value], optionally followed by a mode name or by two slopes. A mode on a key
    // governs the segment that starts there, so "constant" on the first key leaves the second
    // segment linear. Smooth curves have flat ends: at 0.25 that gives 3 * 0.0625 - 2 * 0.015625 =
    // 0.15625. A single key holds everywhere, and a curve without keys is 0.
    const Case cases[] = {
        {R"({"keys": [[0, 0], [2, 4]]})", 0.5f, 1.0f},                          // linear by default
        {R"({"keys": [[0, 0], [1, 1], [3, 0]]})", 2.0f, 0.5f},                  // linear per segment
        {R"({"keys": [[0, 0], [1, 1]], "tangents": "smooth"})", 0.25f, 0.15625f},  // flat ends ease in and out
        {R"({"keys": [[0, 0], [1, 1]], "tangents": "smooth"})", 0.5f, 0.5f},
        {R"({"keys": [[0, 0], [1, 2], [2, 4]], "tangents": "smooth"})", 1.5f, 3.25f},  // Catmull-Rom slope 2 in the middle
        {R"({"keys": [[0, 3], [1, 7]], "tangents": "constant"})", 0.99f, 3.0f},
        {R"({"keys": [[0, 3], [1, 7]], "tangents": "constant"})", 1.0f, 7.0f},
        {R"({"keys": [[0, 0, 0, 2], [1, 1, 2, 0]]})", 0.5f, 0.5f},  // free slopes, symmetric
        {R"({"keys": [[0, 0, "constant"], [1, 5], [2, 7]]})", 0.5f, 0.0f},
        {R"({"keys": [[0, 0, "constant"], [1, 5], [2, 7]]})", 1.5f, 6.0f},
        {R"({"keys": [[1, 9]]})", 30.0f, 9.0f},
        {R"({"keys": []})", 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.json) + " at " + std::to_string(c.t));
        EXPECT_NEAR(Parse(c.json).Evaluate(c.t), c.expected, 1e-5f);
    }
}

TEST(Curve, SmoothNeverOvershootsAPeak) {
    // The peak has slopes of 1 and -5 on its two sides. Using their mean, -2, as its tangent would
    // push the curve above 1 just before the peak.
    const Curve c = Parse(R"({"keys": [[0, 0], [1, 1], [1.2, 0]], "tangents": "smooth"})");
    // The small allowance is for rounding only.
    for (float t = 0.0f; t <= 1.2f; t += 0.01f) EXPECT_LE(c.Evaluate(t), 1.0f + 1e-6f) << t;
}

// The span is 2 long. Looping takes 3.5 back to 1.5, value 0.5, and 7 lands on the start and not
// the end. Ping-pong mirrors 3.5 to 2.5, value 1.5, and repeats after 4, so 5.5 matches 1.5, value
// 0.5. Times before the first key follow the same rules backwards.
TEST(Curve, WrapModesOutsideTheKeys) {
    struct Case {
        const char* wrap;
        float t;
        float expected;
    };
    // Keys from t = 1 to t = 3, value rising from 0 to 2.
    const Case cases[] = {
        {"once", -5.0f, 0.0f},    {"once", 10.0f, 2.0f},    {"loop", 3.5f, 0.5f},     {"loop", 0.5f, 1.5f},
        {"loop", 7.0f, 0.0f},     {"pingpong", 3.5f, 1.5f}, {"pingpong", 5.5f, 0.5f}, {"pingpong", 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wrap) + " at " + std::to_string(c.t));
        const Curve curve = Parse((std::string(R"({"keys": [[1, 0], [3, 2]], "wrap": ")") + c.wrap + "\"}").c_str());
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f);
    }
}

// The keys mix the forms a key can take: a constant and a smooth mode, the default, and two
// slopes. The curves are compared by value and not by text, from before the first key to well past
// the last, so the wrap mode is covered too.
TEST(Curve, WrittenFormReadsBackTheSame) {
    const Curve original = Parse(R"({"keys": [[0, 1, "constant"], [0.5, 2, "smooth"], [1, 0], [2, 3, 1, -1]], "wrap": "pingpong"})");
    Curve copy;
    std::string error;
    ASSERT_TRUE(Curve::FromJson(original.ToJson(), copy, error)) << error;
    for (float t = -1.0f; t < 5.0f; t += 0.1f) EXPECT_FLOAT_EQ(copy.Evaluate(t), original.Evaluate(t)) << t;
}

// Each text breaks one rule: no object at the top, a key without a value, a value that is not a
// number, an unknown mode, one slope where two are needed, and unknown tangents or wrap names.
TEST(Curve, MalformedJsonIsRefusedWithAReason) {
    const char* bad[] = {
        R"([[0, 1]])",
        R"({"keys": [[0]]})",
        R"({"keys": [[0, "one"]]})",
        R"({"keys": [[0, 1, "bouncy"]]})",
        R"({"keys": [[0, 1, 2]]})",
        R"({"keys": [[0, 1]], "tangents": "curly"})",
        R"({"keys": [[0, 1]], "wrap": "forever"})",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        Curve c = Curve::Constant(5.0f);
        std::string error;
        EXPECT_FALSE(Curve::FromJson(Json::parse(text), c, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace gf
