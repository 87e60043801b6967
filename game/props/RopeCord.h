#pragma once
// Draws the rope line on the same object as a lit round cord instead of a flat ribbon:
// late in every frame the LineRenderer's points become a tube in the MeshFilter's own mesh,
// which the object's MeshRenderer draws and shades like any other mesh. The flat line
// itself is switched off; whatever moves the rope (RopeController, Rope) keeps writing its
// points, so it stays listed before this component on the object.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class RopeCord : public gf::Component {
public:
    float radius = 0.018f;  // metres: a cord a few centimetres thick
    int sides = 8;          // around the cord

    static void Reflect(gf::TypeBuilder<RopeCord>& t);

protected:
    void OnStart() override;
    void OnLateUpdate() override;

private:
    gf::Ref<gf::LineRenderer> line_;
    gf::Ref<gf::MeshFilter> filter_;
    std::vector<glm::vec3> world_;  // kept to avoid new buffers every frame
    std::vector<glm::vec3> local_;
};

}  // namespace glassfire
