#pragma once
// Pointer notifications for components. A component implements the handlers it wants
// next to Component:
//
//   class FireButton : public gf::Component, public gf::PointerDownHandler {
//       void OnPointerDown(gf::PointerEventData& e) override { myEvent.Invoke(); }
//   };
//
// Routing (EventSystem.h): a finger going down hits the top-most ray-blocking graphic;
// each notification goes to the nearest object, from the hit one up to its canvas, that
// has a live component with that handler, and to every such component on that object.
//   down:   when the finger goes down.
//   up:     when it lifts, to the object that got the down (wherever the finger is now).
//   click:  on lifting, when the finger is over the same click handler it went down on
//           and did not start a drag elsewhere.
//   enter / exit: when the finger comes over or leaves an object's rectangle.
//   drag:   begin once the finger moved dragThreshold pixels from where it went down
//           (at once for handlers that opt out of the threshold), then one drag per frame
//           in which it moved, with the movement in pixels, and end when it lifts. A drag
//           that starts on another object than the one pressed cancels the press: that
//           one gets its up and no click.
#include <glm/glm.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace gf {

struct PointerEventData {
    int pointerId = 0;                  // touch finger id; the driver's pointer is -1
    glm::vec2 position{0.0f};           // pixels from the bottom-left of the screen
    glm::vec2 delta{0.0f};              // pixels moved since the previous frame
    glm::vec2 pressPosition{0.0f};      // where the pointer went down
    Ref<GameObject> hit;                // top-most ray-blocking object under the pointer now
    Ref<GameObject> pressed;            // object that got the down
    bool dragging = false;
    bool used = false;                  // set by a handler: later components on its object skip it
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& event) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& event) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& event) = 0;
};
class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& event) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& event) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& event) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // event.delta: pixels moved since the previous frame.
    virtual void OnDrag(PointerEventData& event) = 0;
    // False starts the drag on the first movement (sliders follow the finger at once).
    virtual bool useDragThreshold() const { return true; }
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& event) = 0;
};

}  // namespace gf
