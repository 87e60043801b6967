#pragma once
// The audio layer's frame hook: at the end of every frame the sources start delayed plays
// that are due, end plays whose clip ran out and follow volume changes.
#include "engine/scene/System.h"

namespace gf {

class AudioSystem : public System {
public:
    void OnFrameEnd(World& world) override;
};

}  // namespace gf
