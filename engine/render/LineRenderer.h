#pragma once
// A polyline drawn as a flat ribbon that turns to face the camera (ropes, map paths).
// Unlit: colour times the optional texture, which runs once along the whole line.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Registry.h"

namespace gf {

class LineRenderer : public Component {
public:
    std::vector<glm::vec3> points;
    float startWidth = 0.1f;  // world units
    float endWidth = 0.1f;
    glm::vec4 color{1.0f};    // alpha below 1 blends
    bool useWorldSpace = true;  // false: points are in the object's local space
    int numCornerVertices = 0;  // extra points that round each corner
    int numCapVertices = 0;     // points of the round cap at each end
    std::string texture;        // PNG under assets/textures; empty = plain colour

    static void Reflect(TypeBuilder<LineRenderer>& t);

    int positionCount() const { return int(points.size()); }
    // Grows with copies of the last point (or the origin), or cuts the end off.
    void SetPositionCount(int count);
    // Logs and does nothing when `index` is out of range.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;
    void SetPositions(const std::vector<glm::vec3>& positions) { points = positions; }

    // The points in world space.
    void WorldPoints(std::vector<glm::vec3>& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gf
