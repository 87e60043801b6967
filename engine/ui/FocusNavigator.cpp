/*
 * Moves a focus between on-screen controls with the keys and presses the focused one through the
 * event system. Each query builds a fresh list of candidates from the layout pass, and Move, Show
 * and Refresh choose from it by distance or direction. Between frames only the focused object, its
 * last centre, the shown flag and a short stack of covered controls are kept. OnFrameStart handles
 * touches, then keys, then checks that the focus still stands.
 */
#include "engine/ui/FocusNavigator.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"

namespace gf {

// Holds raw pointers into the scene, so a list of these serves one query and is not kept across
// frames. What outlasts a query is stored as a Ref.
struct FocusNavigator::Candidate {
    GameObject* object = nullptr;
    Selectable* control = nullptr;
    glm::vec2 centre{0.0f};  // pixels from the bottom-left
    Rect bounds;             // on screen, pixels
};

namespace {

using Candidate = FocusNavigator::Candidate;
constexpr float kAsideWeight = 2.0f;  // a pixel aside costs this many pixels ahead

Selectable* FocusableOn(const GameObject& object) {
    Selectable* control = object.GetComponent<Selectable>();
    if (!control || !control->IsInteractable()) return nullptr;
    // Sliders are let in by type, since the arrows operate them and they need no click handler.
    const bool clickable = dynamic_cast<PointerClickHandler*>(control) || dynamic_cast<Slider*>(control);
    return clickable ? control : nullptr;
}

bool OnScreen(const glm::vec3& pixel) {
    return pixel.z >= 0.0f && pixel.x >= 0.0f && pixel.y >= 0.0f && pixel.x <= float(screen::Width()) &&
           pixel.y <= float(screen::Height());
}

// The raycast may return a child graphic, such as a button's label, which still counts as reaching
// the button.
bool IsOrIsInside(const GameObject* hit, const GameObject& object) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == &object) return true;
    return false;
}

// The controls a finger could click now, in draw order.
std::vector<Candidate> Candidates(World& world) {
    const std::vector<ui::DrawnGraphic>& drawn = ui::LayoutPass(world);
    std::vector<Candidate> out;
    for (const ui::DrawnGraphic& d : drawn) {
        GameObject& object = d.graphic->gameObject();
        Selectable* control = FocusableOn(object);
        if (!control || d.group.alpha <= 0.0f || !d.group.blocksRaycasts) continue;
        if (!out.empty() && out.back().object == &object) continue;  // a second graphic of the same control
        const glm::vec3 centre = d.placement.ToScreen(d.placement.rect.center());
        if (!OnScreen(centre) || (d.clipped && !d.clip.Contains(glm::vec2(centre)))) continue;
        // The hit test uses the same drawn list the loop walks, so one layout pass serves all the
        // candidates.
        if (!IsOrIsInside(EventSystem::Raycast(drawn, glm::vec2(centre)), object)) continue;
        out.push_back({&object, control, glm::vec2(centre), d.placement.ScreenBounds()});
    }
    return out;
}

const Candidate* Find(const std::vector<Candidate>& candidates, const GameObject* object) {
    for (const Candidate& c : candidates)
        if (c.object == object) return &c;
    return nullptr;
}

const Candidate* Nearest(const std::vector<Candidate>& candidates, glm::vec2 to) {
    const Candidate* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates)
        if (const float d = glm::length(c.centre - to); d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    return best;
}

// Whether `c` lies across the band that `from` sweeps moving along `direction`.
bool InBeam(const Candidate& from, const Candidate& c, glm::vec2 direction) {
    // Moving along x compares the vertical extents, and moving along y the horizontal ones. The
    // comparison is strict, so bounds that merely touch are not in line.
    const int across = direction.x != 0.0f ? 1 : 0;
    return c.bounds.min[across] < from.bounds.max()[across] && from.bounds.min[across] < c.bounds.max()[across];
}

const Candidate* NextInDirection(const std::vector<Candidate>& candidates, const Candidate& from, glm::vec2 direction) {
    const Candidate* best = nullptr;
    bool bestInBeam = false;
    float bestScore = std::numeric_limits<float>::max();
    for (const Candidate& c : candidates) {
        const glm::vec2 offset = c.centre - from.centre;
        const float ahead = glm::dot(offset, direction);
        // For a unit direction, the dot product is the distance ahead and the cross product the
        // distance to the side. A longer vector would scale both and distort the one-pixel minimum
        // and the scores.
        const float aside = std::abs(offset.x * direction.y - offset.y * direction.x);
        if (&c == &from || ahead < 1.0f || aside > ahead) continue;  // only within 45 degrees
        // A control in line with this one (a row, a column) before one off to the side.
        const bool inBeam = InBeam(from, c, direction);
        const float score = ahead + kAsideWeight * aside;
        if (inBeam > bestInBeam || (inBeam == bestInBeam && score < bestScore)) {
            best = &c;
            bestInBeam = inBeam;
            bestScore = score;
        }
    }
    return best;
}

glm::vec2 ScreenCentre() { return glm::vec2(float(screen::Width()), float(screen::Height())) * 0.5f; }

}  // namespace

FocusNavigator* FocusNavigator::Of(World& world) { return world.GetSystem<FocusNavigator>(); }

void FocusNavigator::OnFrameStart(World& world) {
    // Touches come before keys, so a key pressed in the same frame as a touch shows the focus
    // again.
    for (const Touch& touch : input::Touches())
        if (touch.phase == TouchPhase::Began) shown_ = false;
    static constexpr std::array<std::pair<const char*, glm::vec2>, 4> kArrows = {
        {{"left", {-1.0f, 0.0f}}, {"right", {1.0f, 0.0f}}, {"up", {0.0f, 1.0f}}, {"down", {0.0f, -1.0f}}}};
    for (const auto& [key, direction] : kArrows)
        if (input::GetKeyDown(key)) Move(world, direction);
    if (input::GetKeyDown("return")) Press(world);
    if (shown_) Refresh(world);
}

void FocusNavigator::Move(World& world, glm::vec2 direction) {
    const std::vector<Candidate> candidates = Candidates(world);
    const Candidate* current = Find(candidates, focused_.get());
    if (!shown_ || !current) {
        Show(candidates);
        return;
    }
    // When StepTowards returns false the slider did not take the key, and the focus moves on as
    // from other controls.
    if (auto* slider = dynamic_cast<Slider*>(current->control); slider && slider->StepTowards(direction)) return;
    if (const Candidate* next = NextInDirection(candidates, *current, direction)) FocusOn(*next);
}

void FocusNavigator::Show(const std::vector<Candidate>& candidates) {
    shown_ = true;
    // The focused object is remembered while the focus is hidden, which lets it reappear in the
    // same place.
    const Candidate* first = Find(candidates, focused_.get());
    if (!first) first = Nearest(candidates, ScreenCentre());
    if (first) FocusOn(*first);
    else focused_.reset();
}

void FocusNavigator::FocusOn(const Candidate& candidate) {
    focused_ = candidate.object;
    lastCentre_ = candidate.centre;
}

void FocusNavigator::Press(World& world) {
    // focused() is null while the focus is hidden, so the first press only reveals it and clicks
    // nothing.
    GameObject* target = focused();
    if (!target) {
        Show(Candidates(world));
        return;
    }
    if (dynamic_cast<Slider*>(target->GetComponent<Selectable>())) return;  // the arrows set it
    EventSystem* events = EventSystem::Of(world);
    if (!events) return;
    const PointerDelivery delivery = events->SendToElement(world, *target, PointerAction::Click);
    if (!delivery.ok) log::Warn("focus: pressing {}", delivery.error);
}

// With focus on A, a popup that covers it puts A on the covered_ stack and moves the focus to the
// nearest control, B. When the popup closes and B is no longer a candidate, A is found on top of
// the stack, popped and focused again.
void FocusNavigator::Refresh(World& world) {
    const std::vector<Candidate> candidates = Candidates(world);
    if (Find(candidates, focused_.get())) return;
    // Back to where the focus was before the screen now closed opened over it, else the
    // control nearest to where it was.
    while (!covered_.empty() && !covered_.back()) covered_.pop_back();
    if (!covered_.empty())
        if (const Candidate* before = Find(candidates, covered_.back().get())) {
            covered_.pop_back();
            FocusOn(*before);
            return;
        }
    // A destroyed control reads as null and is not remembered. After a frame with no candidates
    // focused_ is null too, so the same control is not pushed again each frame.
    if (focused_) {
        // Dropping the oldest entry keeps the stack within kCoveredKept.
        if (covered_.size() == kCoveredKept) covered_.erase(covered_.begin());
        covered_.push_back(focused_);
    }
    const Candidate* nearest = Nearest(candidates, lastCentre_);
    if (nearest) FocusOn(*nearest);
    else focused_.reset();
}

std::optional<Rect> FocusNavigator::FocusBounds() const {
    const GameObject* target = focused();
    if (!target) return std::nullopt;
    // The placement is read at the time of the call, so the bounds follow a control that moves
    // while focused.
    const ui::Placement placement = ui::PlacementOf(*target);
    if (!placement.canvas) return std::nullopt;
    return placement.ScreenBounds();
}

}  // namespace gf
