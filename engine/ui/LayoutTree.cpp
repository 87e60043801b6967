/*
 * Flattens the canvas trees into arrays and repeats the layout only when something it depends on
 * has changed. Pass calls Build when the world's structure version differs; otherwise it compares
 * a fresh snapshot of the fields with the one from the last layout and may return the old list.
 * Layout visits the root canvases in draw order, and Walk places each subtree and appends its
 * graphics. The arrays hold raw pointers into the scene, so they must not be used once the
 * structure version has moved on.
 */
#include "engine/ui/internal/LayoutTree.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"

namespace gf::ui {
namespace {

// Compares bytes, not values, so T must be plain data. A change from 0.0 to -0.0 causes a harmless
// extra layout, and an unchanged NaN counts as equal. The empty test keeps null data pointers from
// memcmp.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

template <class T>
bool Live(const T* component) {
    return component && component->IsActiveAndEnabled();
}

// Intersects two clips. Rectangles that don't meet give size zero, never negative: 0..100 against
// 150..200 gives lo 150 and hi max(150, 100) = 150.
Clip Narrow(const Clip& clip, const Rect& r) {
    if (!clip.on) return {true, r};
    const glm::vec2 lo = glm::max(clip.rect.min, r.min);
    const glm::vec2 hi = glm::max(lo, glm::min(clip.rect.max(), r.max()));
    return {true, {lo, hi - lo}};
}

}  // namespace

bool LayoutTree::Fields::operator==(const Fields& other) const {
    return SameBits(elements, other.elements) && SameBits(groups, other.groups) && SameBits(grids, other.grids) &&
           SameBits(canvases, other.canvases);
}

// The tree is created on first request and kept as a system of the world, so its arrays last from
// pass to pass.
LayoutTree& LayoutTree::Of(World& world) {
    if (LayoutTree* tree = world.GetSystem<LayoutTree>()) return *tree;
    return world.AddSystem<LayoutTree>();
}

const std::vector<DrawnGraphic>& LayoutTree::Pass(World& world) {
    if (!built_ || builtVersion_ != world.structureVersion()) {
        Build(world);
    } else if (!cameraMoves_) {
        // Not tried when a world-space canvas has a mask: its clip is in screen pixels and shifts
        // with the camera, which the snapshot doesn't record.
        Read(now_);
        if (now_ == laidOut_) return drawn_;
    }
    Layout();
    // Must follow Layout, which itself writes fields: a grid's Arrange sets its children's
    // anchors, sizes and positions. A snapshot taken earlier would differ at the next pass and
    // cause a needless layout.
    Read(laidOut_);
    return drawn_;
}

// ---------------------------------------------------------------- building

void LayoutTree::Build(World& world) {
    nodes_.clear();
    roots_.clear();
    groups_.clear();
    aboveRanges_.clear();
    grids_.clear();
    graphics_.clear();
    cameraMoves_ = false;
    for (Canvas* canvas : Canvas::LiveIn(world)) {
        // Other canvases are reached as descendants of their root, so listing them here would lay
        // them out twice.
        if (!canvas->isRootCanvas()) continue;
        Root root;
        root.canvas = canvas;
        std::vector<const GameObject*> above;
        for (const GameObject* o = canvas->gameObject().parent(); o; o = o->parent()) above.push_back(o);
        root.above.begin = std::uint32_t(aboveRanges_.size());
        // Stored outermost first, the order in which Layout combines them. Groups above the canvas
        // have no node of their own but still affect everything on it.
        for (auto it = above.rbegin(); it != above.rend(); ++it) aboveRanges_.push_back({*it, AddGroups(**it)});
        root.above.end = std::uint32_t(aboveRanges_.size());
        root.node = std::uint32_t(nodes_.size());
        bool masked = false;
        Add(canvas->gameObject(), masked);
        cameraMoves_ = cameraMoves_ || (masked && canvas->worldSpace());
        roots_.push_back(root);
    }
    builtVersion_ = world.structureVersion();
    built_ = true;
}

// Ranges hold indices, begin included and end excluded, because groups_ may move in memory while
// it grows.
LayoutTree::Range LayoutTree::AddGroups(const GameObject& object) {
    Range range;
    range.begin = std::uint32_t(groups_.size());
    for (CanvasGroup* g : object.GetComponents<CanvasGroup>()) groups_.push_back(g);
    range.end = std::uint32_t(groups_.size());
    return range;
}

// Adds the object and its active descendants depth first, parent before children. For A with
// children B and D, where B has a child C, the indices are A 0, B 1, C 2, D 3, and the ends are A
// 4, B 3, C 3, D 4. masked is shared by the whole canvas and stays true once a mask is found, even
// a disabled one.
void LayoutTree::Add(GameObject& object, bool& masked) {
    const std::size_t at = nodes_.size();
    Node node;
    node.object = &object;
    node.rect = object.GetComponent<RectTransform>();
    node.grid = object.GetComponent<GridLayoutGroup>();
    node.mask = object.GetComponent<RectMask>();
    node.safeArea = object.GetComponent<SafeArea>();
    masked = masked || node.mask;
    node.groups = AddGroups(object);
    node.graphics.begin = std::uint32_t(graphics_.size());
    // Keeps component order, which becomes draw order within the object. Disabled graphics are
    // listed too; Walk leaves them out.
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) graphics_.push_back(g);
    node.graphics.end = std::uint32_t(graphics_.size());
    if (node.grid) grids_.push_back(node.grid);
    nodes_.push_back(node);
    for (GameObject* child : object.children())
        if (child->activeInHierarchy()) Add(*child, masked);
    // Looked up again by index, because the recursion may have reallocated nodes_.
    nodes_[at].end = std::uint32_t(nodes_.size());
}

// ---------------------------------------------------------------- fields

void LayoutTree::Read(Fields& out) const {
    // The snapshot's arrays run parallel to nodes_, groups_, grids_ and roots_, so two snapshots
    // can be compared index by index. A new field that affects layout must be read here too, or
    // changing it alone won't trigger a pass.
    out.elements.resize(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Node& node = nodes_[i];
        const Transform& t = node.object->transform();
        ElementFields& f = out.elements[i];
        f.position = t.localPosition;
        f.rotation = t.localRotation;
        f.scale = t.localScale;
        if (const RectTransform* rt = node.rect) {
            f.anchorMin = rt->anchorMin;
            f.anchorMax = rt->anchorMax;
            f.pivot = rt->pivot;
            f.anchoredPosition = rt->anchoredPosition;
            f.sizeDelta = rt->sizeDelta;
        }
    }
    out.groups.resize(groups_.size());
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        const CanvasGroup& g = *groups_[i];
        out.groups[i] = {g.alpha, g.enabled(), g.interactable, g.blocksRaycasts, g.ignoreParentGroups};
    }
    out.grids.resize(grids_.size());
    for (std::size_t i = 0; i < grids_.size(); ++i) {
        const GridLayoutGroup& g = *grids_[i];
        out.grids[i] = {g.padding,
                        g.cellSize,
                        g.spacing,
                        std::int32_t(g.startCorner),
                        std::int32_t(g.startAxis),
                        std::int32_t(g.childAlignment),
                        std::int32_t(g.constraint),
                        g.constraintCount};
    }
    out.canvases.resize(roots_.size());
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        const Canvas& c = *roots_[i].canvas;
        // Screen size and insets are included so that a resized window causes a layout although no
        // scene field changed.
        out.canvases[i] = {std::int32_t(c.renderMode), c.sortingOrder, std::int32_t(c.scaleMode),
                           c.scaleFactor,              c.referenceResolution, c.matchWidthOrHeight,
                           screen::Width(),            screen::Height(),      screen::SafeInsets()};
    }
}

// ---------------------------------------------------------------- the pass

GroupState LayoutTree::Combine(const GroupState& above, Range groups, const GameObject& object) const {
    return CombineGroups(above, std::span<CanvasGroup* const>(groups_.data() + groups.begin, groups.end - groups.begin),
                         object);
}

void LayoutTree::Layout() {
    drawn_.clear();
    // Sorts pointers so that roots_ keeps its build order.
    std::vector<const Root*> order;
    for (const Root& root : roots_) order.push_back(&root);
    std::sort(order.begin(), order.end(), [](const Root* a, const Root* b) { return a->canvas->DrawsBefore(*b->canvas); });
    for (const Root* root : order) {
        GroupState group;
        // Folds in the ancestors' groups from the top down; the canvas's own come last, in the
        // call to Walk.
        for (std::uint32_t i = root->above.begin; i < root->above.end; ++i) group = Combine(group, aboveRanges_[i].groups, *aboveRanges_[i].object);
        Walk(root->node, RootPlacement(*root->canvas), Combine(group, nodes_[root->node].groups, root->canvas->gameObject()), Clip{});
    }
}

// Places one subtree. The clip is passed by value, so a mask's narrowing ends with its own
// descendants and doesn't reach siblings.
void LayoutTree::Walk(std::uint32_t at, const Placement& placement, const GroupState& group, Clip clip) {
    const Node& node = nodes_[at];
    // Runs before the loop below, which reads the positions the grid writes to the children.
    if (Live(node.grid)) node.grid->Arrange(placement.rect);
    // Appended before the children's graphics, so children draw on top of their parent.
    for (std::uint32_t i = node.graphics.begin; i < node.graphics.end; ++i)
        if (Graphic* g = graphics_[i]; g->IsActiveAndEnabled()) drawn_.push_back({g, placement, group, clip.on, clip.rect});
    // Comes after the object's own graphics, so a mask clips its descendants but not itself.
    if (Live(node.mask)) clip = Narrow(clip, placement.ScreenBounds());
    // The first child sits right after its parent, and each child's end is the index of the next
    // sibling, so grandchildren are skipped here and left to the recursion.
    for (std::uint32_t child = at + 1; child < node.end; child = nodes_[child].end) {
        const Node& c = nodes_[child];
        // PlaceIn and ChildPlacement get the same area, so a child with a SafeArea is resolved
        // against one rectangle in both.
        const Placement area = AreaFor(c.safeArea, placement);
        if (c.rect) c.rect->PlaceIn(area.rect);
        Walk(child, ChildPlacement(*c.object, c.rect, area), Combine(group, c.groups, *c.object), clip);
    }
}

}  // namespace gf::ui
