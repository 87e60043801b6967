#pragma once
// A level root that keeps its stands, bottles and props in a file of its own: the first
// time the root is switched on, the file's objects are built under it. The level scene
// then stays small however many levels there are, and only the chosen level is built.
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class LevelContentFile : public gf::Component {
public:
    gf::Prefab content;  // the level's objects: {"template": "levels/Level_<n>"}

    static void Reflect(gf::TypeBuilder<LevelContentFile>& t);

protected:
    void OnEnable() override;

private:
    gf::Ref<gf::GameObject> built_;
};

}  // namespace glassfire
