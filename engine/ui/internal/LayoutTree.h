#pragma once
// The layout pass's memory, one per world. The elements of every root canvas are found
// once, with the components the pass reads, and kept while the world's structure stays
// as it was (World::structureVersion); the pass's result is kept while every field it
// reads stays as it left it. So a frame whose UI did not change does no type lookups and
// no layout, and the frame's pointer raycasts reuse its pass.
//
// The pass is its own fixed point: run again over what it wrote, it writes the same. That
// is why comparing the fields with their values after the last pass is enough.
#include <cstdint>
#include <span>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Screen.h"
#include "engine/scene/System.h"
#include "engine/ui/Layout.h"

namespace gf {

class CanvasGroup;
class GridLayoutGroup;
class RectMask;
class SafeArea;
class RectTransform;

namespace ui {

// The placement rules the pass and PlacementOf share (Layout.cpp).
Placement RootPlacement(Canvas& canvas);
Placement ChildPlacement(const GameObject& child, const RectTransform* rect, const Placement& parent);

// What a RectMask above lets through, screen pixels.
struct Clip {
    bool on = false;
    Rect rect;
};

class LayoutTree : public System {
public:
    static LayoutTree& Of(World& world);

    // Lays out every root canvas, unless nothing the pass reads changed since the last
    // one; the graphics bottom first, valid until the next pass.
    const std::vector<DrawnGraphic>& Pass(World& world);

private:
    // Spans into the lists below, as offsets (the lists grow while the tree is built).
    struct Range {
        std::uint32_t begin = 0, end = 0;
    };
    struct Node {
        GameObject* object = nullptr;
        RectTransform* rect = nullptr;    // nullptr: the element covers its parent's rectangle
        GridLayoutGroup* grid = nullptr;  // the pass checks that these two are live
        RectMask* mask = nullptr;
        SafeArea* safeArea = nullptr;     // lays the element out clear of the screen's insets
        Range groups;                     // its CanvasGroups
        Range graphics;                   // its Graphics, in component order
        std::uint32_t end = 0;            // one past its subtree in nodes_ (depth first)
    };
    struct ObjectGroups {
        const GameObject* object = nullptr;
        Range groups;
    };
    struct Root {
        Canvas* canvas = nullptr;
        std::uint32_t node = 0;
        Range above;  // in aboveRanges_: the groups of each object above the canvas, top first
    };

    // Bit for bit what the pass reads (no padding, so memcmp compares only the values).
    struct ElementFields {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{1.0f};
        glm::vec2 anchorMin{0.0f}, anchorMax{0.0f}, pivot{0.0f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
    };
    struct GroupFields {
        float alpha = 0.0f;
        std::uint8_t enabled = 0, interactable = 0, blocksRaycasts = 0, ignoreParentGroups = 0;
    };
    struct GridFields {
        glm::vec4 padding{0.0f};
        glm::vec2 cellSize{0.0f}, spacing{0.0f};
        std::int32_t startCorner = 0, startAxis = 0, childAlignment = 0, constraint = 0, constraintCount = 0;
    };
    struct CanvasFields {
        std::int32_t renderMode = 0, sortingOrder = 0, scaleMode = 0;
        float scaleFactor = 0.0f;
        glm::vec2 referenceResolution{0.0f};
        float matchWidthOrHeight = 0.0f;
        std::int32_t screenWidth = 0, screenHeight = 0;
        screen::Insets insets;
    };
    struct Fields {
        std::vector<ElementFields> elements;  // by node
        std::vector<GroupFields> groups;      // by groups_
        std::vector<GridFields> grids;        // by grids_
        std::vector<CanvasFields> canvases;   // by roots_
        bool operator==(const Fields& other) const;
    };

    void Build(World& world);
    void Add(GameObject& object, bool& masked);
    Range AddGroups(const GameObject& object);
    void Read(Fields& out) const;
    void Layout();
    void Walk(std::uint32_t at, const Placement& placement, const GroupState& group, Clip clip);
    GroupState Combine(const GroupState& above, Range groups, const GameObject& object) const;

    std::uint64_t builtVersion_ = 0;
    bool built_ = false;
    bool cameraMoves_ = false;  // a world-space canvas clips: its clip follows its camera
    std::vector<Node> nodes_;
    std::vector<Root> roots_;
    std::vector<CanvasGroup*> groups_;
    std::vector<ObjectGroups> aboveRanges_;  // one per object above a root canvas
    std::vector<GridLayoutGroup*> grids_;
    std::vector<Graphic*> graphics_;
    Fields laidOut_;  // as the last pass left them
    Fields now_;      // read again at each pass; kept to reuse its memory
    std::vector<DrawnGraphic> drawn_;
};

}  // namespace ui
}  // namespace gf
