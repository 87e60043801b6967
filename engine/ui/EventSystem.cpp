/*
 * Turns touches into pointer notifications on UI objects and keeps one Pointer record per finger
 * between frames. Process lays out the UI, then takes each touch through Begin, Move and Close
 * according to its phase. Raycast finds the graphic hit, and FindHandler climbs from it to the
 * object that receives the event. SendToElement drives the same kind of record without a finger,
 * under the reserved id kDriverPointer, and so shares End's rules for clicks. Handlers run game
 * code, so the targets a record keeps are Refs.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Selectable.h"

namespace gf {
namespace {

template <class Handler>
Handler* LiveHandler(Component& c) {
    // The handler interfaces are found by a cross-cast from the component, and a disabled or
    // inactive component counts as having none.
    auto* h = dynamic_cast<Handler*>(&c);
    return h && c.IsActiveAndEnabled() ? h : nullptr;
}

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.components())
        if (LiveHandler<Handler>(*c)) return true;
    return false;
}

// The nearest object from `from` up to its root canvas with a live Handler.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->parent()) {
        // The handler test comes before the root test, so a handler on the root canvas object
        // itself is still found.
        if (HasHandler<Handler>(*o)) return o;
        if (Canvas::RootOn(*o)) break;
    }
    return nullptr;
}

// The control a finger on `from` presses: the nearest object with a down or click handler.
GameObject* PressedControl(GameObject* from) {
    // Testing both kinds at each level lets a near click handler win over a down handler further
    // up, which two separate FindHandler walks would not tell apart.
    for (GameObject* o = from; o; o = o->parent()) {
        if (HasHandler<PointerDownHandler>(*o) || HasHandler<PointerClickHandler>(*o)) return o;
        if (Canvas::RootOn(*o)) break;
    }
    return nullptr;
}

// Each handler's notification, with its name for the log.
template <class Handler>
struct Notification;
template <> struct Notification<PointerDownHandler> { static constexpr auto call = &PointerDownHandler::OnPointerDown; static constexpr const char* name = "OnPointerDown"; };
template <> struct Notification<PointerUpHandler> { static constexpr auto call = &PointerUpHandler::OnPointerUp; static constexpr const char* name = "OnPointerUp"; };
template <> struct Notification<PointerClickHandler> { static constexpr auto call = &PointerClickHandler::OnPointerClick; static constexpr const char* name = "OnPointerClick"; };
template <> struct Notification<PointerEnterHandler> { static constexpr auto call = &PointerEnterHandler::OnPointerEnter; static constexpr const char* name = "OnPointerEnter"; };
template <> struct Notification<PointerExitHandler> { static constexpr auto call = &PointerExitHandler::OnPointerExit; static constexpr const char* name = "OnPointerExit"; };
template <> struct Notification<BeginDragHandler> { static constexpr auto call = &BeginDragHandler::OnBeginDrag; static constexpr const char* name = "OnBeginDrag"; };
template <> struct Notification<DragHandler> { static constexpr auto call = &DragHandler::OnDrag; static constexpr const char* name = "OnDrag"; };
template <> struct Notification<EndDragHandler> { static constexpr auto call = &EndDragHandler::OnEndDrag; static constexpr const char* name = "OnEndDrag"; };

// Notifies every live Handler of the object, until one marks the event used.
template <class Handler>
void Send(GameObject* target, PointerEventData& event) {
    if (!target) return;
    // The receivers are collected before any is called, because a handler may add or remove
    // components and upset the walk. Each one is looked up and tested again before its turn, so a
    // component that an earlier handler destroyed or disabled is passed over.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target->components())
        if (LiveHandler<Handler>(*c)) receivers.emplace_back(c.get());
    // The same event data serves many sends, and a mark left by an earlier notification would
    // otherwise silence this one.
    event.used = false;
    for (const Ref<Component>& r : receivers) {
        if (event.used) break;
        if (Component* c = r.get())
            if (Handler* h = LiveHandler<Handler>(*c))
                World::Notify(*c, Notification<Handler>::name, [&] { (h->*Notification<Handler>::call)(event); });
    }
}

const char* ActionName(PointerAction action) {
    switch (action) {
        case PointerAction::Down: return "down";
        case PointerAction::Up: return "up";
        case PointerAction::Click: return "click";
    }
    return "?";
}

// One live drag handler that declines the threshold is enough to drop it for the whole object.
bool UsesThreshold(GameObject* dragTarget) {
    if (!dragTarget) return true;
    for (const auto& c : dragTarget->components())
        if (auto* h = LiveHandler<DragHandler>(*c); h && !h->useDragThreshold()) return false;
    return true;
}

}  // namespace

EventSystem* EventSystem::Of(World& world) { return world.GetSystem<EventSystem>(); }

void EventSystem::OnFrameStart(World& world) { Process(world, input::Touches()); }

GameObject* EventSystem::Raycast(World& world, const glm::vec2& pixel) const {
    return Raycast(ui::LayoutPass(world), pixel);
}

GameObject* EventSystem::Raycast(const std::vector<ui::DrawnGraphic>& drawn, const glm::vec2& pixel) {
    // The list is in draw order, so the walk runs backwards to meet the top-most graphic first.
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Graphic& g = *it->graphic;
        if (!g.raycastTarget || !it->group.blocksRaycasts) continue;
        // A graphic cut by a clip rectangle catches pointers only in its visible part. The pixel
        // is then converted to the graphic's own space, where the test is against its plain
        // rectangle.
        if (it->clipped && !it->clip.Contains(pixel)) continue;
        glm::vec2 local;
        if (it->placement.ScreenToLocal(pixel, local) && it->placement.rect.Contains(local)) return &g.gameObject();
    }
    return nullptr;
}

std::vector<ReachableControl> EventSystem::ReachableControls(World& world) {
    const std::vector<ui::DrawnGraphic>& drawn = ui::LayoutPass(world);
    std::vector<ReachableControl> out;
    for (const ui::DrawnGraphic& d : drawn) {
        if (!d.graphic->raycastTarget || !d.group.blocksRaycasts) continue;
        GameObject* control = PressedControl(&d.graphic->gameObject());
        // Several graphics can lead to the same control, such as a background and a label below
        // it, and the control is listed once.
        if (!control || std::any_of(out.begin(), out.end(), [&](const ReachableControl& c) { return c.object == control; }))
            continue;
        const ui::Placement placement = ui::PlacementOf(*control);
        const Rect bounds = placement.ScreenBounds();
        // The centre of the control's own rectangle is tested, not that of the graphic that led
        // here. The hit may be a child graphic, so it is resolved to its control before the
        // comparison.
        if (PressedControl(Raycast(drawn, bounds.center())) != control) continue;
        out.push_back({control, bounds, placement.canvas && placement.canvas->worldSpace()});
    }
    return out;
}

// Takes one frame's complete set of touches: a finger with a record but no entry in the list is
// treated as lost and its press is cancelled. Passing the fingers in separate calls would
// therefore cancel the others.
void EventSystem::Process(World& world, const std::vector<Touch>& touches) {
    ui::UpdateLayout(world);
    // Handlers run game code: pointers are looked up by id again after each call.
    std::unordered_set<int> seen;
    for (const Touch& touch : touches) {
        const int id = touch.fingerId;
        seen.insert(id);
        const bool known = pointers_.count(id) > 0;
        switch (touch.phase) {
            case TouchPhase::Began:
                // A finger that went down again without lifting: close the old press first.
                if (known) Close(id, true);
                Begin(world, touch);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (known) Move(world, pointers_[id], touch.position);
                break;
            case TouchPhase::Ended:
                if (!known) break;
                // The last position is applied before closing, so that End judges the click by
                // what lies under the finger as it lifts.
                Move(world, pointers_[id], touch.position);
                Close(id, false);
                break;
            case TouchPhase::Canceled:
                if (known) Close(id, true);
                break;
        }
    }
    // Fingers the input layer dropped without an end (a scene change, a lost window).
    std::vector<int> lost;
    for (const auto& [id, pointer] : pointers_)
        if (id != kDriverPointer && !seen.count(id)) lost.push_back(id);
    for (int id : lost) Close(id, true);
}

void EventSystem::Close(int pointerId, bool canceled) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end()) return;
    End(it->second, canceled);
    // Erased by id and not through the iterator, since a handler called by End may have added or
    // removed pointers in the meantime.
    pointers_.erase(pointerId);
}

// Records everything the later phases need, then notifies. Hover is updated first, so an object
// gets its enter before its down.
void EventSystem::Begin(World& world, const Touch& touch) {
    Pointer& p = pointers_[touch.fingerId];
    p = Pointer{};
    p.data.pointerId = touch.fingerId;
    p.data.position = p.data.pressPosition = p.lastPosition = touch.position;
    GameObject* hit = Raycast(world, touch.position);
    p.data.hit = hit;
    UpdateHover(p, hit);
    if (!hit) return;
    GameObject* down = FindHandler<PointerDownHandler>(hit);
    GameObject* click = FindHandler<PointerClickHandler>(hit);
    // Without a down handler the click handler's object counts as pressed, and it gets the up even
    // though no down was sent.
    p.data.pressed = down ? down : click;
    p.clickTarget = click;
    p.eligibleForClick = true;
    // The drag target is fixed here and keeps receiving the drag when the finger leaves it. It may
    // be an ancestor of the pressed object, as with a button inside a scrolling area.
    p.dragTarget = FindHandler<DragHandler>(hit);
    Send<PointerDownHandler>(down, p.data);
}

void EventSystem::Move(World& world, Pointer& p, const glm::vec2& position) {
    p.data.delta = position - p.lastPosition;
    p.data.position = position;
    p.lastPosition = position;
    GameObject* hit = Raycast(world, position);
    p.data.hit = hit;
    UpdateHover(p, hit);

    GameObject* drag = p.dragTarget.get();
    if (drag && !p.data.dragging) {
        const bool threshold = UsesThreshold(drag);
        // The distance is taken from the press point, not from the last frame, so slow movement
        // adds up. With a threshold of 10, a press at (100, 100) starts dragging at (106, 108),
        // which is exactly 10 away.
        const float moved = glm::length(position - p.data.pressPosition);
        if (threshold ? moved >= dragThreshold : p.data.delta != glm::vec2(0.0f)) {
            p.data.dragging = true;
            Send<BeginDragHandler>(drag, p.data);
            // Dragging something else than what was pressed takes the press back.
            if (GameObject* pressed = p.data.pressed.get(); pressed && pressed != drag) {
                Send<PointerUpHandler>(pressed, p.data);
                // Clearing the pressed object keeps End from sending it a second up. When the
                // pressed object is also the drag target this branch is skipped, and a release
                // over it can still click.
                p.data.pressed.reset();
                p.eligibleForClick = false;
            }
        }
    }
    // Runs in the same call that began the drag, so begin is followed at once by the first drag
    // when the finger moved. The target is read again because the begin handler may have destroyed
    // it.
    if (p.data.dragging && p.data.delta != glm::vec2(0.0f) && p.dragTarget)
        Send<DragHandler>(p.dragTarget.get(), p.data);
}

// Sends up, click, end of drag and exit in that order. A cancelled pointer gets the same
// notifications except the click.
void EventSystem::End(Pointer& p, bool canceled) {
    GameObject* pressed = p.data.pressed.get();
    Send<PointerUpHandler>(pressed, p.data);
    // Handlers are compared, not the graphics hit: pressing a button's label and lifting on its
    // icon still clicks when both lead to the same click handler.
    if (!canceled && p.eligibleForClick && p.clickTarget && FindHandler<PointerClickHandler>(p.data.hit.get()) == p.clickTarget.get())
        Send<PointerClickHandler>(p.clickTarget.get(), p.data);
    if (p.data.dragging && p.dragTarget)
        Send<EndDragHandler>(p.dragTarget.get(), p.data);
    p.data.pressed.reset();
    p.data.dragging = false;
    UpdateHover(p, nullptr);
}

void EventSystem::UpdateHover(Pointer& p, GameObject* hit) {
    // Moving between children of one enter handler resolves to the same target, so it causes no
    // exit and enter pair. A null hit gives a null target and leaves whatever was hovered.
    GameObject* target = FindHandler<PointerEnterHandler>(hit);
    if (target == p.hovered.get()) return;
    if (GameObject* old = p.hovered.get()) Send<PointerExitHandler>(old, p.data);
    p.hovered = target;
    if (target) Send<PointerEnterHandler>(target, p.data);
}

// Checks the element first and returns a reason on the first failure, before any notification is
// sent. A graphic covering the element is no failure: the event goes to the element anyway, and
// topmost reports what a raycast finds there.
PointerDelivery EventSystem::SendToElement(World& world, GameObject& element, PointerAction action) {
    PointerDelivery out;
    const std::string path = element.path();
    auto fail = [&](const std::string& why) {
        out.error = "'" + path + "' " + why;
        return out;
    };
    if (!element.activeInHierarchy()) return fail("is not active");
    ui::UpdateLayout(world);
    const ui::Placement placement = ui::PlacementOf(element);
    if (!placement.canvas) return fail("is not inside a canvas");
    if (!placement.canvas->IsActiveAndEnabled()) return fail("is on a canvas that is switched off");
    const ui::GroupState group = ui::GroupStateOf(element);
    if (group.alpha <= 0.0f) return fail("is hidden (canvas group alpha 0)");
    if (!group.blocksRaycasts) return fail("takes no pointers (a canvas group does not block rays)");
    if (!group.interactable) return fail("is not interactable (canvas group)");

    const glm::vec3 centre = placement.ToScreen(placement.rect.center());
    out.position = glm::vec2(centre);
    // A negative z counts as off screen, and the screen's edges count as on it.
    const bool onScreen = centre.z >= 0.0f && out.position.x >= 0.0f && out.position.y >= 0.0f &&
                          out.position.x <= float(screen::Width()) && out.position.y <= float(screen::Height());
    if (!onScreen) return fail("is off screen");

    GameObject* down = FindHandler<PointerDownHandler>(&element);
    GameObject* up = FindHandler<PointerUpHandler>(&element);
    GameObject* click = FindHandler<PointerClickHandler>(&element);
    // A click falls back to the down handler, so an element that only handles presses can still be
    // clicked.
    GameObject* target = action == PointerAction::Down ? down : action == PointerAction::Up ? up : (click ? click : down);
    if (!target) return fail(std::string("handles no pointer ") + ActionName(action));
    if (const Selectable* s = target->GetComponent<Selectable>(); s && !s->IsInteractable())
        return fail("is not interactable");
    out.target = target;
    out.topmost = Raycast(world, out.position);

    auto held = pointers_.find(kDriverPointer);
    if (action == PointerAction::Up && held == pointers_.end()) {
        // A lift without a press: the up alone, no click.
        Pointer& p = StartDriverPointer(element, out.position);
        p.data.pressed = up;
    } else if (action != PointerAction::Up) {
        // A press still held from an earlier call ends as cancelled: its object gets the up but no
        // click.
        if (held != pointers_.end()) Close(kDriverPointer, true);
        Pointer& p = StartDriverPointer(element, out.position);
        p.data.pressed = down ? down : click;
        p.clickTarget = click;
        p.eligibleForClick = true;
        Send<PointerDownHandler>(down, p.data);
    }
    // Up and click both finish here, while down leaves the record in pointers_ for a later up.
    // Setting hit to this element makes End compare its click handler with the one found at the
    // down, so lifting on another control does not click.
    if (action != PointerAction::Down) {
        Pointer& p = pointers_[kDriverPointer];
        p.data.position = out.position;
        p.data.hit = &element;
        Close(kDriverPointer, false);
    }
    out.ok = true;
    return out;
}

EventSystem::Pointer& EventSystem::StartDriverPointer(GameObject& element, const glm::vec2& position) {
    Pointer& p = pointers_[kDriverPointer];
    p = Pointer{};
    p.data.pointerId = kDriverPointer;
    p.data.position = p.data.pressPosition = p.lastPosition = position;
    p.data.hit = &element;
    // May send an enter notification, so the element sees hover before the press, as it does with
    // a finger.
    UpdateHover(p, &element);
    return p;
}

}  // namespace gf
