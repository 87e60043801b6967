/*
 * Fades an object with all its descendants to transparent, then destroys it. OnStart launches one
 * sequence that waits for delay, collects every material slot in the tree once, and lowers their
 * alpha frame by frame over fadeTime.
 */
#include "game/level/content/FadeOut.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace glassfire {

void FadeOut::Reflect(gf::TypeBuilder<FadeOut>& t) { t.Field("delay", &FadeOut::delay).Field("fadeTime", &FadeOut::fadeTime); }

void FadeOut::OnStart() { StartSequence(FadeAndDestroy()); }

gf::Sequence FadeOut::FadeAndDestroy() {
    co_await gf::Wait(std::max(0.0f, delay));
    // Each renderer works on its own material copy, so the pieces fade one by one.
    struct Faded {
        gf::Ref<gf::MeshRenderer> renderer;
        int slot;
        // The colour at the start of the fade; each frame scales this alpha, not the last one set,
        // so the fade stays linear.
        glm::vec4 color;
    };
    std::vector<Faded> faded;
    std::function<void(gf::GameObject&)> collect = [&](gf::GameObject& go) {
        if (auto* renderer = go.GetComponent<gf::MeshRenderer>())
            for (int i = 0; i < renderer->materialCount(); ++i)
                faded.push_back({gf::Ref<gf::MeshRenderer>(renderer), i, renderer->sharedMaterial(i).color});
        for (gf::GameObject* child : go.children()) collect(*child);
    };
    collect(gameObject());
    const float length = std::max(0.0f, fadeTime);
    // With fadeTime 2, t = 0.5 leaves 0.75 of the starting alpha. A fadeTime of 0 or less skips
    // the loop, and with it the division by length.
    for (float t = 0.0f; t < length; t += world().time().deltaTime) {
        const float left = 1.0f - t / length;
        for (Faded& f : faded)
            if (f.renderer) f.renderer->SetColor({f.color.r, f.color.g, f.color.b, f.color.a * left}, f.slot);
        co_await gf::NextFrame();
    }
    world().Destroy(&gameObject());
}

}  // namespace glassfire
