#pragma once
// Holds a level button's number label for the scene; no behaviour of its own.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Text;
}

namespace glassfire {

class LevelButton : public gf::Component {
public:
    gf::Ref<gf::Text> txt;

    static void Reflect(gf::TypeBuilder<LevelButton>& t);
};

}  // namespace glassfire
