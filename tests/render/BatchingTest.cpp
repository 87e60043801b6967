// Draws grouped into instanced calls: opaque ones by key alone, blended ones only where
// the merge cannot put a nearer draw under a farther one that overlaps it on screen.
#include <gtest/gtest.h>

#include <random>

#include "engine/render/internal/Batching.h"

namespace gf::test {
namespace {

// The tests feed draws to a Batcher, call Finish and compare the resulting calls with the expected
// grouping. A draw is known by its number in the order it was joined, starting at 0. The two
// meshes serve only through their addresses, which make two different keys. Fixed cases pin down
// the exact groups, and a run over many random rectangles checks the drawing order that blending
// depends on.
const Mesh kMeshA, kMeshB;

BatchKey Key(const Mesh& mesh) { return {&mesh, 0, 36, nullptr, false, nullptr}; }
ScreenRect Rect(float x0, float y0, float x1, float y1) { return {{x0, y0}, {x1, y1}}; }

// The draws, batch by batch.
std::vector<std::vector<int>> Groups(const Batcher& b) {
    std::vector<std::vector<int>> out;
    // A batch is a range, `first` and `count`, into the shared order list, whose entries are draw
    // numbers.
    for (const Batcher::Batch& batch : b.batches())
        out.emplace_back(b.order().begin() + batch.first, b.order().begin() + batch.first + batch.count);
    return out;
}

TEST(Batching, OpaqueDrawsShareACallPerKeyInTheOrderOfTheirFirstDraw) {
    Batcher b;
    for (const Mesh* m : {&kMeshA, &kMeshB, &kMeshA, &kMeshA, &kMeshB}) b.JoinAnywhere(Key(*m));
    BatchKey mirrored = Key(kMeshA);
    // Draw 5 has the same mesh as draws 0, 2 and 3, but the flag is part of the key, so it needs a
    // call of its own.
    mirrored.mirrored = true;
    b.JoinAnywhere(mirrored);
    b.Finish();
    EXPECT_EQ(Groups(b), (std::vector<std::vector<int>>{{0, 2, 3}, {1, 4}, {5}}));
}

TEST(Batching, BlendedDrawsJoinAnEarlierCallOnlyPastWhatDoesNotOverlapThem) {
    const BatchKey a = Key(kMeshA), other = Key(kMeshB);
    struct Case {
        const char* what;
        std::vector<std::pair<const BatchKey*, ScreenRect>> draws;  // back to front
        std::vector<std::vector<int>> groups;
    };
    // The three rectangles are apart in x. The wide one used below spans -0.6 to 0.6 and so
    // overlaps both `left`, which ends at -0.5, and `right`, which starts at 0.5.
    const ScreenRect left = Rect(-1, -1, -0.5f, 0), middle = Rect(-0.2f, -1, 0.2f, 0), right = Rect(0.5f, -1, 1, 0);
    const Case cases[] = {
        {"apart on screen", {{&a, left}, {&other, middle}, {&a, right}}, {{0, 2}, {1}}},
        {"the nearer one overlaps what lies between", {{&a, left}, {&other, Rect(-0.6f, -1, 0.6f, 0)}, {&a, right}},
         {{0}, {1}, {2}}},
        {"one over the other, nothing between", {{&a, left}, {&a, left}}, {{0, 1}}},
        {"a line or particles cover the screen", {{&a, left}, {nullptr, ScreenRect::Whole()}, {&a, right}}, {{0}, {1}, {2}}},
        {"joins the last call of its key", {{&a, left}, {&other, right}, {&a, right}, {&a, middle}}, {{0}, {1}, {2, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Batcher b;
        // In the last case draw 2 can't pass draw 1, which it overlaps, and opens a second call
        // for its key. Draw 3 then joins that later call and not the first.
        for (const auto& [key, rect] : c.draws) b.JoinInOrder(key, rect);
        b.Finish();
        EXPECT_EQ(Groups(b), c.groups);
    }
}

TEST(Batching, ABlendedMergeNeverDrawsAFartherOverlappingDrawAfterANearerOne) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-1.0f, 0.9f), size(0.02f, 0.3f);
    const BatchKey keys[] = {Key(kMeshA), Key(kMeshB)};
    std::vector<ScreenRect> rects;
    Batcher b;
    for (int i = 0; i < 300; ++i) {
        const glm::vec2 min{at(rng), at(rng)};
        rects.push_back({min, min + glm::vec2(size(rng), size(rng))});
        // Draws are joined back to front, so a lower index means farther away. The keys alternate,
        // so without moving draws past each other nothing could share a call.
        b.JoinInOrder(&keys[i % 2], rects.back());
    }
    b.Finish();
    std::vector<int> drawnAt(rects.size());
    // Turns the order list round: it gives the draw for each slot, while the check below needs the
    // slot for each draw.
    for (std::size_t slot = 0; slot < b.order().size(); ++slot) drawnAt[std::size_t(b.order()[slot])] = int(slot);
    for (std::size_t far = 0; far < rects.size(); ++far)
        for (std::size_t near = far + 1; near < rects.size(); ++near)
            if (rects[far].Overlaps(rects[near])) {
                ASSERT_LT(drawnAt[far], drawnAt[near]) << far << " under " << near;
            }
    // Guards against passing by never merging: 300 draws must end in fewer than 150 calls.
    EXPECT_LT(b.batches().size(), rects.size() / 2) << "most draws still share";
}

}  // namespace
}  // namespace gf::test
