/*
 * Groups draws with equal keys into batches and lists the draw numbers so that each batch is one
 * unbroken run. Each join adds one draw, numbered by call order, and Finish turns the counts into
 * ranges. JoinAnywhere records no rectangles, so the draws between Clear and Finish must keep to
 * one kind of join.
 */
#include "engine/render/internal/Batching.h"

namespace gf {

ScreenRect ProjectBounds(const Bounds& world, const glm::mat4& viewProj) {
    ScreenRect rect;
    // Bits 0, 1 and 2 of i choose max over min for x, y and z: i = 5 is max x, min y, max z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? world.max.x : world.min.x, i & 2 ? world.max.y : world.min.y,
                               i & 4 ? world.max.z : world.min.z};
        const glm::vec4 clip = viewProj * glm::vec4(corner, 1.0f);
        // A corner at or behind the eye has no usable projection; the whole screen can only
        // prevent a merge, not allow a wrong one.
        if (clip.w <= 1e-4f) return ScreenRect::Whole();
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        rect.Add({ndc, ndc});
    }
    return rect;
}

std::size_t Batcher::KeyHash::operator()(const BatchKey& k) const {
    std::size_t h = std::hash<const void*>()(k.mesh);
    for (std::size_t part : {std::size_t(k.firstIndex), std::size_t(k.indexCount), std::hash<const void*>()(k.material),
                             std::size_t(k.mirrored), std::hash<const void*>()(k.owner)})
        h = h * 1000003u ^ part;
    return h;
}

void Batcher::Clear() {
    batchOf_.clear();
    rects_.clear();
    byKey_.clear();
    batches_.clear();
    order_.clear();
}

void Batcher::JoinAnywhere(const BatchKey& key) {
    const auto [it, made] = byKey_.try_emplace(key, int(batches_.size()));
    if (made) batches_.emplace_back();
    batchOf_.push_back(it->second);
    ++batches_[std::size_t(it->second)].count;
}

void Batcher::JoinInOrder(const BatchKey* key, const ScreenRect& rect) {
    int join = -1;
    if (key) {
        const auto it = byKey_.find(*key);
        if (it != byKey_.end()) {
            join = it->second;
            // Joining an old batch draws this one before every later batch, so overlapping any of
            // them forces a new batch.
            for (std::size_t later = std::size_t(join) + 1; later < rects_.size() && join >= 0; ++later)
                if (rects_[later].Overlaps(rect)) join = -1;
        }
    }
    if (join < 0) {
        join = int(batches_.size());
        batches_.emplace_back();
        rects_.emplace_back();
        // Replaces an older entry, so later draws try the newest batch of this key.
        if (key) byKey_[*key] = join;
    }
    rects_[std::size_t(join)].Add(rect);
    batchOf_.push_back(join);
    ++batches_[std::size_t(join)].count;
}

// Batches {0, 1, 0} for draws 0 to 2 give counts 2 and 1, starts 0 and 2, and the order {0, 2, 1};
// draws within a batch keep their call order.
void Batcher::Finish() {
    int first = 0;
    for (Batch& b : batches_) {
        b.first = first;
        first += b.count;
        b.count = 0;  // counted again as the draws take their places
    }
    order_.resize(batchOf_.size());
    for (std::size_t draw = 0; draw < batchOf_.size(); ++draw) {
        Batch& b = batches_[std::size_t(batchOf_[draw])];
        order_[std::size_t(b.first + b.count++)] = int(draw);
    }
}

}  // namespace gf
