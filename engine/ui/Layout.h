#pragma once
// The layout pass: places every element of every canvas and lists the graphics in draw
// order (bottom first). The event system runs it at the start of each frame and before
// each raycast, the painter before drawing; code that moved elements and needs their
// places at once calls UpdateLayout. A pass finds nothing to do when neither the scene's
// structure nor a field it reads changed since the last (internal/LayoutTree.h).
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Rect.h"

namespace gf {

class World;
class GameObject;
class Canvas;
class Graphic;
class SafeArea;
struct ScreenMapping;

namespace ui {

// Where an object of a canvas tree is: its rectangle relative to its pivot, and the
// matrix from its local space to its root canvas's units (origin at the canvas's
// bottom-left). canvas is nullptr for an object outside every canvas.
struct Placement {
    Canvas* canvas = nullptr;
    Rect rect;
    glm::mat4 toCanvas{1.0f};

    // Local point to screen pixels (z: depth in front of a world-space canvas's camera).
    glm::vec3 ToScreen(const glm::vec2& local) const;
    // The same through its canvas's mapping, taken once for many points.
    glm::vec3 ToScreen(const glm::vec2& local, const ScreenMapping& mapping) const;
    // Screen pixel to the element's local plane; false when it misses the canvas.
    bool ScreenToLocal(const glm::vec2& pixel, glm::vec2& local) const;
    // The smallest screen rectangle holding the element's rectangle, pixels.
    Rect ScreenBounds() const;
};

// Resolved from the fields up the object's chain; writes nothing.
Placement PlacementOf(const GameObject& object);
// The placement an object is laid out in: its parent's, or with a live SafeArea on the
// object (`safe`, SafeArea.h) its parent's rectangle less what of it lies under the
// screen's insets (for a parent that is not turned).
Placement AreaFor(const SafeArea* safe, const Placement& parent);
// Where the object's pivot is in the world, from the same fields: also right for an
// element that is hidden, which no pass places. On a screen-space canvas, or outside
// every canvas, its Transform's position.
glm::vec3 WorldPivotOf(const GameObject& object);

// One graphic as the pass found it: valid until the next pass.
struct DrawnGraphic {
    Graphic* graphic = nullptr;
    Placement placement;
    GroupState group;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

// Lays out every root canvas and returns its live graphics, bottom first (valid until
// the next pass).
const std::vector<DrawnGraphic>& LayoutPass(World& world);
void UpdateLayout(World& world);

}  // namespace ui
}  // namespace gf
