#pragma once
// A level button of the map: calllevel starts its level through the menu controller.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class levelelement : public gf::Component {
public:
    std::int32_t levelno = 0;  // 1-based; set in the scene

    // Finds the scene's UiManager and runs its LevelBtn(levelno).
    void calllevel();

    static void Reflect(gf::TypeBuilder<levelelement>& t);
};

}  // namespace glassfire
