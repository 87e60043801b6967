#pragma once
// Groups a camera's draws into instanced draw calls: draws of the same mesh range with the
// same material share one call. Opaque draws may join their batch wherever it stands (the
// depth test orders them); blended draws keep back-to-front order wherever they overlap
// on screen.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"

namespace gf {

class Material;

// What draws must have in common to share a call.
struct BatchKey {
    const Mesh* mesh = nullptr;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    const Material* material = nullptr;
    bool mirrored = false;        // the winding flips
    const void* owner = nullptr;  // set for draws with state of their own (skinned): only they match

    bool operator==(const BatchKey&) const = default;
};

// A box on screen in normalised device coordinates (-1 to 1).
struct ScreenRect {
    glm::vec2 min{1.0f}, max{-1.0f};  // empty

    static ScreenRect Whole() { return {glm::vec2(-1.0f), glm::vec2(1.0f)}; }
    bool Overlaps(const ScreenRect& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    void Add(const ScreenRect& o) {
        min = glm::min(min, o.min);
        max = glm::max(max, o.max);
    }
};

// Where the world-space box lands on screen; the whole screen when part of it is behind the eye.
ScreenRect ProjectBounds(const Bounds& world, const glm::mat4& viewProj);

class Batcher {
public:
    struct Batch {
        int first = 0;  // into order()
        int count = 0;
    };

    void Clear();
    // The next draw in drawing order joins the batch of its key, made on first use.
    void JoinAnywhere(const BatchKey& key);
    // The next draw in back-to-front order joins its key's last batch when nothing that
    // draws after that batch overlaps it on screen, else starts a batch at the end.
    // nullptr: a draw that shares with nothing.
    void JoinInOrder(const BatchKey* key, const ScreenRect& rect);
    // Groups the draws by batch; call once after the last Join.
    void Finish();

    const std::vector<Batch>& batches() const { return batches_; }
    // The draws' indices (in Join order) batch by batch; within a batch in Join order.
    const std::vector<int>& order() const { return order_; }

private:
    struct KeyHash {
        std::size_t operator()(const BatchKey& k) const;
    };

    std::vector<int> batchOf_;  // by draw
    std::vector<ScreenRect> rects_;  // by batch: what it covers (blended only)
    std::unordered_map<BatchKey, int, KeyHash> byKey_;  // the key's last batch
    std::vector<Batch> batches_;
    std::vector<int> order_;
};

}  // namespace gf
