#include "game/player/ControlHand.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/save/DataManager.h"

namespace glassfire {
namespace {

// Anchored positions from the button's corner, canvas units.
constexpr glm::vec2 kScopeFromCorner{50.0f, 375.0f};
constexpr glm::vec2 kFireFromCorner{75.0f, 40.0f};

// Aiming side of the screen, as fractions of its width.
constexpr float kRightHandAimLimit = 0.7f;  // aim left of this
constexpr float kLeftHandAimLimit = 0.3f;   // aim right of this

void PinToCorner(gf::RectTransform* button, const char* field, glm::vec2 fromCorner, bool onLeft) {
    if (!button) {
        gf::log::Error("PlayerController: no {} to lay out", field);
        return;
    }
    const glm::vec2 corner = onLeft ? glm::vec2(0.0f, 0.0f) : glm::vec2(1.0f, 0.0f);
    button->SetAnchors(corner, corner);
    button->SetPivot(corner);
    button->SetAnchoredPosition(onLeft ? fromCorner : glm::vec2(-fromCorner.x, fromCorner.y));
    // A picture faces away from the screen's edge on either side; writing never mirrors.
    gf::GameObject* icon = button->gameObject().child(0);
    if (icon && !icon->GetComponentInChildren<gf::Text>(true))
        icon->transform().localScale = onLeft ? glm::vec3(-1.0f, 1.0f, 1.0f) : glm::vec3(1.0f);
}

}  // namespace

std::int32_t SavedControlType() { return DataManager::instance ? DataManager::instance->BigData.controlType : 0; }

bool ControlsOnLeft(std::int32_t controlType) { return controlType != 0; }

void LayOutShotButtons(gf::RectTransform* scopeBtn, gf::RectTransform* fireBtn, bool onLeft) {
    PinToCorner(scopeBtn, "scopeBtn", kScopeFromCorner, onLeft);
    PinToCorner(fireBtn, "fireBtn", kFireFromCorner, onLeft);
}

bool TouchMayAim(std::int32_t controlType, float x, float screenWidth) {
    return ControlsOnLeft(controlType) ? x > kLeftHandAimLimit * screenWidth : x < kRightHandAimLimit * screenWidth;
}

}  // namespace glassfire
