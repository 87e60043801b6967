/*
 * Accumulates a texture offset over time and hands it to one material slot of a renderer. OnStart
 * checks the renderer, slot and texture name once and records the result in canApply_, which
 * OnLateUpdate consults before touching the renderer.
 */
#include "game/props/ScrollingUVs.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace glassfire {

void ScrollingUVs::Reflect(gf::TypeBuilder<ScrollingUVs>& t) {
    t.Field("materialIndex", &ScrollingUVs::materialIndex)
        .Field("uvAnimationRate", &ScrollingUVs::uvAnimationRate)
        .Field("textureName", &ScrollingUVs::textureName);
}

void ScrollingUVs::OnStart() {
    Rndr = GetComponent<gf::MeshRenderer>();
    const std::string where = gameObject().path();
    // The order of the tests matters: the renderer must be known to exist before its material
    // count is read. Only the first problem found is logged.
    if (!Rndr) {
        gf::log::Error("{}: ScrollingUVs has no MeshRenderer; nothing scrolls", where);
        canApply_ = false;
    } else if (materialIndex < 0 || materialIndex >= Rndr->materialCount()) {
        gf::log::Error("{}: ScrollingUVs material {} is not one of the renderer's {}", where, materialIndex,
                       Rndr->materialCount());
        canApply_ = false;
    } else if (textureName != kMainTexture) {
        gf::log::Error("{}: ScrollingUVs texture '{}' is unknown; materials have only '{}'", where, textureName,
                       kMainTexture);
        canApply_ = false;
    }
}

void ScrollingUVs::OnLateUpdate() {
    // Advances outside the check below, so a renderer that is enabled again continues where the
    // scroll would have been. At 0.5 repeats per second, 3 seconds give 1.5, which looks like 0.5
    // on a wrapping texture.
    uvOffset_ += uvAnimationRate * world().time().deltaTime;
    if (canApply_ && Rndr && Rndr->enabled()) Rndr->SetTextureOffset(materialIndex, uvOffset_);
}

}  // namespace glassfire
