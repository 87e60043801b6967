#pragma once
// A layout aid: each time the space key goes down it copies the button template
// frameCount + 1 times along the curve of the first four control points (world
// positions), at t = 0, 1/N, ..., 1 with N = frameCount, unrotated, at the scene root.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class LevelObjGenerator : public gf::Component {
public:
    std::vector<gf::Ref<gf::GameObject>> controlPoints;  // only the first four are used
    gf::Prefab buttonPrefab;                             // the object copied along the curve
    int frameCount = 0;                                  // intervals between copies

    // Makes one set of copies now.
    void Generate();

    static void Reflect(gf::TypeBuilder<LevelObjGenerator>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    int curveCount_ = 0;  // informational
};

}  // namespace glassfire
