#pragma once
// Short-lived scene dressing (broken-glass pieces, bursts, casings): after `delay` seconds
// of game clock the colours of every mesh below the object lose their alpha over
// `fadeTime` seconds, then the object is destroyed. Glass materials show the fade;
// opaque ones simply vanish at the end.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class FadeOut : public gf::Component {
public:
    float delay = 1.5f;     // seconds before the fade starts
    float fadeTime = 1.0f;  // seconds from full colour to gone

    static void Reflect(gf::TypeBuilder<FadeOut>& t);

protected:
    void OnStart() override;

private:
    gf::Sequence FadeAndDestroy();
};

}  // namespace glassfire
