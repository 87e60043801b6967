/*
 * Turns a drag or the key focus into a new camera x each frame, then derives the section from that
 * x and refreshes the labels when it changes. PanTo and FollowFocus share the same limits, and
 * RightLimit reads the opened section count anew on each call, so a change to it counts at the
 * next move. lastPanPosition and panFingerId carry a drag from one frame to the next.
 */
#include "game/menu/CameraPanning.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "game/menu/MapRules.h"
#include "game/save/DataManager.h"

namespace glassfire {
namespace {

// A level button focused by the keys within this share of the screen's width from an edge
// brings the map round to it, this share of the way each second.
constexpr float kFocusMargin = 0.25f;
// At 60 frames a second this covers a tenth of the remaining way per frame, so the map slows as it
// nears the button.
constexpr float kFocusPanRate = 6.0f;

}  // namespace

void CameraPanning::Reflect(gf::TypeBuilder<CameraPanning>& t) {
    t.Field("cam", &CameraPanning::cam)
        .Field("offsetPos", &CameraPanning::offsetPos)
        .Field("PanSpeed", &CameraPanning::PanSpeed)
        .Field("minX", &CameraPanning::minX)
        .Field("maxX", &CameraPanning::maxX)
        .Field("SectionLabel", &CameraPanning::SectionLabel)
        .Field("offsetx", &CameraPanning::offsetx)
        .Field("sectionNames", &CameraPanning::sectionNames)
        .Field("SectionStarCount", &CameraPanning::SectionStarCount)
        .Field("MPdistance", &CameraPanning::MPdistance)
        .Field("testing", &CameraPanning::testing);
}

void CameraPanning::OnCreate() {
    if (gf::Camera* main = gf::Camera::Main(world())) {
        const float height = float(gf::screen::Height());
        // A screen height of 0 passes an aspect of 0 instead of dividing by zero.
        main->fieldOfView = MapFieldOfView(height > 0.0f ? float(gf::screen::Width()) / height : 0.0f);
    }
    for (float& limit : MPdistance) limit = std::min(limit, maxX);
}

void CameraPanning::OnUpdate() {
    HandleTouch();
    FollowFocus();
    gf::Camera* camera = Camera();
    // Worked out after both movers, so the labels match where the camera ends up this frame.
    index = camera ? SectionInView(camera->transform().position().x, offsetx) : 0;
    // lastindex starts at -1, so section 0 also counts as a change on the first frame.
    if (index != lastindex) RefreshSectionLabels();
}

void CameraPanning::HandleTouch() {
    if (gf::input::TouchCount() != 1) return;  // a second finger stops panning
    const gf::Touch& touch = gf::input::Touches().front();
    const glm::vec3 at(touch.position, 0.0f);
    if (touch.phase == gf::TouchPhase::Began) {
        // Begin only records the point. A move by another finger would be measured against this
        // finger's point and make the map jump, hence the id check below.
        lastPanPosition = at;
        panFingerId = touch.fingerId;
    } else if (touch.phase == gf::TouchPhase::Moved && touch.fingerId == panFingerId) {
        PanTo(at);
    }
}

void CameraPanning::FollowFocus() {
    gf::Camera* camera = Camera();
    gf::FocusNavigator* focus = gf::FocusNavigator::Of(world());
    const gf::GameObject* focused = focus ? focus->focused() : nullptr;
    if (!camera || !focused) return;
    const gf::ui::Placement placement = gf::ui::PlacementOf(*focused);
    if (!placement.canvas || !placement.canvas->worldSpace()) return;  // not on the map
    const float x = placement.ToScreen(placement.rect.center()).x;
    const float width = float(gf::screen::Width());
    // On a screen 1000 pixels wide, a button between 250 and 750 leaves the map where it is.
    if (x > width * kFocusMargin && x < width * (1.0f - kFocusMargin)) return;
    // Towards the camera x that centres the button, as opening the map at a level does.
    gf::Transform& moved = camera->transform();
    glm::vec3 position = moved.position();
    // std::clamp needs its low bound not to exceed the high one; the max keeps that true when the
    // right limit lies below minX, and the camera then stays at minX.
    const float target = std::clamp(gf::ui::WorldPivotOf(*focused).x, minX, std::max(minX, RightLimit()));
    // The share is capped at 1 so a long frame lands on the target instead of passing it: half a
    // second would otherwise give 3.
    position.x += (target - position.x) * std::min(1.0f, world().time().deltaTime * kFocusPanRate);
    moved.SetPosition(position);
}

void CameraPanning::PanTo(const glm::vec3& n) {
    gf::Camera* camera = Camera();
    if (!camera) return;
    // Old minus new, so a finger moving left gives a positive x. A drag of a tenth of the width at
    // PanSpeed 20 moves the camera 2 units right.
    const glm::vec3 d = camera->ScreenToViewportPoint(lastPanPosition - n);
    gf::Transform& moved = camera->transform();
    glm::vec3 position = moved.position() + glm::vec3(d.x * PanSpeed, 0.0f, 0.0f);
    position.x = std::clamp(position.x, minX, std::max(minX, RightLimit()));
    moved.SetPosition(position);
    // Stored even when the clamp held the camera, so reversing the drag at a limit moves the map
    // at once.
    lastPanPosition = n;
}

float CameraPanning::RightLimit() const {
    if (MPdistance.empty()) {
        gf::log::Error("{}: CameraPanning.MPdistance is empty; the map does not pan", gameObject().path());
        return minX;
    }
    if (testing) return MPdistance.back();
    const int opened = gf::Preferences::Instance().GetInt("campanIndex", 0);
    // The count is used directly as an index: with limits 0, 10 and 20, a count of 1 gives 10,
    // while 3 is logged and gives 20.
    if (opened < 0 || opened >= int(MPdistance.size())) {
        gf::log::Error("{}: CameraPanning.MPdistance has no entry for {} opened sections; the last one limits panning",
                       gameObject().path(), opened);
        return MPdistance.back();
    }
    return MPdistance[std::size_t(opened)];
}

void CameraPanning::RefreshSectionLabels() {
    // Set before anything can return early, so a missing name is logged once per section change
    // and not every frame.
    lastindex = index;
    if (const DataManager* store = DataManager::instance.get()) {
        const int first = index * kSectionSize;
        const int stars = store->GetCollectedStarCount(first, first + kSectionSize);
        if (SectionStarCount) SectionStarCount->text = fmt::format("{}/36", stars);
    }
    if (!SectionLabel) return;
    if (index < int(sectionNames.size())) SectionLabel->text = sectionNames[std::size_t(index)];
    else gf::log::Error("{}: CameraPanning.sectionNames has no name for section {}", gameObject().path(), index);
}

gf::Camera* CameraPanning::Camera() const {
    if (cam) return cam.get();
    return gf::Camera::Main(world());
}

}  // namespace glassfire
