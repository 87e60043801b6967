#pragma once
// Routes pointers to UI elements (see PointerEvents.h for the notifications). Each frame,
// at frame start, it lays the canvases out and reads the frame's touches (input::Touches)
// one finger at a time: the element a finger touches is the top-most graphic with
// raycastTarget under it whose canvas groups block rays, in the canvases' draw order
// (Canvas.h). Install it after the input layer so it reads this frame's touches.
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/System.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"

namespace gf {

class GameObject;
class World;

enum class PointerAction { Down, Up, Click };

// A control a finger can press now, and where it is on screen.
struct ReachableControl {
    GameObject* object = nullptr;
    Rect bounds;  // screen pixels: the bounding box of its rectangle
    bool worldSpace = false;
};

// What a pointer sent straight to an element did (or why it could not).
struct PointerDelivery {
    bool ok = false;
    std::string error;
    glm::vec2 position{0.0f};     // the element's centre in pixels
    Ref<GameObject> target;       // the object whose handlers got it
    Ref<GameObject> topmost;      // what a real finger at that point would hit
};

class EventSystem : public System {
public:
    float dragThreshold = 10.0f;  // pixels a finger moves before a drag begins

    static EventSystem* Of(World& world);

    void OnFrameStart(World& world) override;
    // One frame of touches (what OnFrameStart feeds from the input layer).
    void Process(World& world, const std::vector<Touch>& touches);
    // The top-most ray-blocking element under a pixel; nullptr when none.
    GameObject* Raycast(World& world, const glm::vec2& pixel) const;
    // The same over graphics one layout pass listed (to test many points against one pass).
    static GameObject* Raycast(const std::vector<ui::DrawnGraphic>& drawn, const glm::vec2& pixel);
    // Every object that takes a pointer down or click and that a finger on the centre of
    // its rectangle would reach (nothing above it there catches the finger), in draw order.
    static std::vector<ReachableControl> ReachableControls(World& world);
    // Sends a pointer down, up or click straight to an element, as a finger on its centre
    // would (the driver's "pointer" command): down presses, up lifts (clicking when the
    // same element was pressed), click does both. Fails with the reason when the element
    // is inactive, hidden, off screen, not interactable or handles no such event.
    PointerDelivery SendToElement(World& world, GameObject& element, PointerAction action);

    static constexpr int kDriverPointer = -1;

private:
    struct Pointer {
        PointerEventData data;
        glm::vec2 lastPosition{0.0f};
        Ref<GameObject> clickTarget;  // click handler found at the down
        Ref<GameObject> dragTarget;   // drag handler found at the down
        Ref<GameObject> hovered;      // enter handler the pointer is over
        bool eligibleForClick = false;
    };

    void Begin(World& world, const Touch& touch);
    void Move(World& world, Pointer& pointer, const glm::vec2& position);
    void End(Pointer& pointer, bool canceled);
    // Ends a pointer and forgets it.
    void Close(int pointerId, bool canceled);
    void UpdateHover(Pointer& pointer, GameObject* hit);
    // The driver's pointer, over an element's centre, replacing any earlier one.
    Pointer& StartDriverPointer(GameObject& element, const glm::vec2& position);

    std::unordered_map<int, Pointer> pointers_;
};

}  // namespace gf
