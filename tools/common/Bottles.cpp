#include "tools/common/Bottles.h"

namespace toolkit {
namespace {

// A smooth bend from `a` to `b` pulled towards `control`, without its first point.
void Bend(std::vector<glm::vec2>& out, glm::vec2 control, glm::vec2 b, int steps = 6) {
    const glm::vec2 a = out.back();
    for (int i = 1; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        out.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * control + t * t * b);
    }
}

// The base: a punt pushed up into the bottle and a rounded heel out to `radius`.
std::vector<glm::vec2> Base(float radius, float punt) {
    std::vector<glm::vec2> p = {{0.0f, punt}, {radius * 0.7f, 0.0f}};
    Bend(p, {radius, 0.0f}, {radius, radius * 0.18f}, 3);
    return p;
}

// A lip of `radius` from `from` up to `top`, closed over the mouth.
void Lip(std::vector<glm::vec2>& p, float radius, float from, float top) {
    p.push_back({radius, from});
    p.push_back({radius, top - 0.003f});
    p.push_back({radius - 0.003f, top});
    p.push_back({0.0f, top});
}

BottleShape Wine() {
    std::vector<glm::vec2> p = Base(0.062f, 0.03f);
    p.push_back({0.062f, 0.21f});
    Bend(p, {0.062f, 0.262f}, {0.022f, 0.268f}, 8);  // high round shoulders
    p.push_back({0.021f, 0.33f});
    Lip(p, 0.025f, 0.332f, 0.345f);
    return {"bottle_wine.glb", std::move(p), 0.062f, 0.268f, 0.345f};
}

BottleShape Beer() {
    std::vector<glm::vec2> p = Base(0.05f, 0.015f);
    p.push_back({0.05f, 0.17f});
    Bend(p, {0.05f, 0.215f}, {0.019f, 0.255f}, 8);  // a long taper into the neck
    p.push_back({0.018f, 0.305f});
    Lip(p, 0.022f, 0.308f, 0.322f);
    return {"bottle_beer.glb", std::move(p), 0.05f, 0.255f, 0.322f};
}

BottleShape Soda() {
    std::vector<glm::vec2> p = Base(0.052f, 0.012f);
    Bend(p, {0.060f, 0.05f}, {0.05f, 0.085f}, 4);    // the lower bulge
    Bend(p, {0.044f, 0.105f}, {0.054f, 0.135f}, 4);  // the waist a hand holds
    Bend(p, {0.060f, 0.165f}, {0.050f, 0.2f}, 4);
    Bend(p, {0.030f, 0.24f}, {0.020f, 0.26f}, 4);    // round shoulders
    p.push_back({0.019f, 0.285f});
    Lip(p, 0.023f, 0.288f, 0.3f);
    return {"bottle_soda.glb", std::move(p), 0.056f, 0.26f, 0.3f};
}

BottleShape Whisky() {
    std::vector<glm::vec2> p = Base(0.07f, 0.01f);
    p.push_back({0.07f, 0.165f});
    Bend(p, {0.07f, 0.205f}, {0.026f, 0.212f}, 6);  // a short, square-ish shoulder
    p.push_back({0.024f, 0.25f});
    Lip(p, 0.031f, 0.252f, 0.275f);  // the thick collar under a cork
    return {"bottle_whisky.glb", std::move(p), 0.07f, 0.212f, 0.275f};
}

int ShardIndex(int shape) { return ((shape % kShardShapes) + kShardShapes) % kShardShapes; }

}  // namespace

const BottleShape& BottleShapeOf(int kind) {
    static const BottleShape shapes[kBottleKinds] = {Wine(), Beer(), Soda(), Whisky()};
    return shapes[((kind % kBottleKinds) + kBottleKinds) % kBottleKinds];
}

const std::vector<glm::vec2>& ShardOutline(int shape) {
    static const std::vector<glm::vec2> outlines[kShardShapes] = {
        {{-0.012f, -0.05f}, {0.014f, -0.04f}, {0.004f, 0.06f}},                 // a sliver
        {{-0.03f, -0.025f}, {0.032f, -0.02f}, {0.0f, 0.035f}},                  // a triangle
        {{-0.025f, -0.03f}, {0.02f, -0.035f}, {0.03f, 0.01f}, {-0.01f, 0.04f}}};  // a chip
    return outlines[ShardIndex(shape)];
}

std::string ShardModel(int shape) { return "shard_" + std::to_string(ShardIndex(shape)) + ".glb"; }

}  // namespace toolkit
