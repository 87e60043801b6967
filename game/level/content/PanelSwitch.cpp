/*
 * Switches its own object on and off, and on enable starts a timed hide when autoHideSeconds is
 * above 0.
 */
#include "game/level/content/PanelSwitch.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace glassfire {

void PanelSwitch::Reflect(gf::TypeBuilder<PanelSwitch>& t) {
    t.Field("autoHideSeconds", &PanelSwitch::autoHideSeconds).Op("Show", &PanelSwitch::Show).Op("Hide", &PanelSwitch::Hide);
}

void PanelSwitch::Show() { gameObject().SetActive(true); }

void PanelSwitch::Hide() { gameObject().SetActive(false); }

void PanelSwitch::OnEnable() {
    if (autoHideSeconds <= 0.0f) return;
    // Ends a wait still running from an earlier showing, which would otherwise hide the panel too
    // early.
    hiding_.Stop();
    hiding_ = StartSequence(HideLater());
}

gf::Sequence PanelSwitch::HideLater() {
    co_await gf::WaitRealtime(autoHideSeconds);
    Hide();
}

}  // namespace glassfire
