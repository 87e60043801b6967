#pragma once
// Holds a level button's number label and its lock picture for the scene (the map's
// lay-out shows the lock on a locked level); no behaviour of its own.
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {
class Text;
}

namespace glassfire {

class LevelButton : public gf::Component {
public:
    gf::Ref<gf::Text> txt;
    gf::Ref<gf::GameObject> lockIcon;  // shown while the level is locked

    static void Reflect(gf::TypeBuilder<LevelButton>& t);
};

}  // namespace glassfire
