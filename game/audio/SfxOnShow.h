#pragma once
// Plays one of the effects player's sounds each time its object is shown: the objective
// panel's sound, a panel's opening sound. The effects player lives in the first scene, so
// scenes name the sound by its SfxManager operation ("_ObjectiveSfx", "_PanelSFX")
// instead of binding to an object they cannot reach. Without an effects player nothing
// plays; an operation SfxManager does not have is logged.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class SfxOnShow : public gf::Component {
public:
    std::string sound;  // an SfxManager operation without argument

    static void Reflect(gf::TypeBuilder<SfxOnShow>& t);

protected:
    void OnEnable() override;
};

}  // namespace glassfire
