/*
 * Moves the image's fill toward one stat of the gun shown by the menu controller. The gun is
 * looked up anew each frame, so choosing another one simply changes the target.
 */
#include "game/menu/Filler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/menu/UiManager.h"

namespace glassfire {

void Filler::Reflect(gf::TypeBuilder<Filler>& t) {
    t.Field("acuurecty", &Filler::acuurecty).Field("uiManager", &Filler::uiManager);
}

void Filler::OnStart() { img = gameObject().GetComponent<gf::Image>(); }

void Filler::OnUpdate() {
    const UiManager* menu = uiManager.get();
    const bool shown = menu && menu->GunSelectcount >= 0 && menu->GunSelectcount < int(menu->gunsArr.size());
    if (!img || !shown) {
        if (!reported_)
            gf::log::Error("{}: Filler has {}; the bar stays", gameObject().path(),
                           !img ? "no Image on its object" : !menu ? "no uiManager" : "no shown gun in the catalogue");
        reported_ = true;
        return;
    }
    const Gun& gun = menu->gunsArr[std::size_t(menu->GunSelectcount)];
    const float target = acuurecty ? gun.accurecy : gun.timeRange;
    const float step = kFillSpeed * world().time().deltaTime;
    const float fill = img->fillAmount;
    // The gap is cut to one step either way, so the fill stops on its target: from 0.5 toward 0.8
    // with a step of 0.2 it goes to 0.7, then 0.8.
    img->SetFillAmount(fill + std::clamp(target - fill, -step, step));
}

}  // namespace glassfire
