#pragma once
// A path line through waypoints, redrawn every frame so it follows waypoints that move.
#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class LineMap : public gf::Component {
public:
    std::vector<gf::Ref<gf::GameObject>> wayPoitns;  // the line's points, in order

    static constexpr int kCapVertices = 5;
    static constexpr int kCornerVertices = 20;

    static void Reflect(gf::TypeBuilder<LineMap>& t);

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    gf::Ref<gf::LineRenderer> line_;
    bool reported_ = false;  // a missing waypoint is logged once
};

}  // namespace glassfire
