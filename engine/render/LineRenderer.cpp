/*
 * Holds the points of a line and hands them out in world space through WorldPoints. Enabling the
 * component puts it in LiveList<LineRenderer> and disabling takes it out. The setters check their
 * input and leave the points as they were when it is bad.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/scene/LiveList.h"
#include "engine/scene/GameObject.h"

namespace gf {

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field("points", &LineRenderer::points)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("color", &LineRenderer::color)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices)
        .Field("numCapVertices", &LineRenderer::numCapVertices)
        .Field("texture", &LineRenderer::texture);
}

void LineRenderer::OnEnable() { LiveList<LineRenderer>::Add(*this); }
void LineRenderer::OnDisable() { LiveList<LineRenderer>::Remove(*this); }

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        log::Error("{}: LineRenderer position count {} is negative; kept {}", gameObject().path(), count,
                   points.size());
        return;
    }
    // With 2 points, a count of 4 appends two copies of the second, so the added segments have no
    // length until SetPosition moves them.
    const glm::vec3 fill = points.empty() ? glm::vec3(0.0f) : points.back();
    points.resize(std::size_t(count), fill);
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= int(points.size())) {
        log::Error("{}: LineRenderer has no point {} (it has {})", gameObject().path(), index, points.size());
        return;
    }
    points[std::size_t(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    // Unlike SetPosition, a bad index is not logged and reads as the origin.
    if (index < 0 || index >= int(points.size())) return glm::vec3(0.0f);
    return points[std::size_t(index)];
}

void LineRenderer::WorldPoints(std::vector<glm::vec3>& out) const {
    // Old contents are dropped, so a caller can reuse one vector for many lines.
    out.clear();
    if (useWorldSpace) {
        out.insert(out.end(), points.begin(), points.end());
        return;
    }
    const glm::mat4 toWorld = transform().LocalToWorld();
    // w = 1 makes the object's translation apply as well as its rotation and scale.
    for (const glm::vec3& p : points) out.push_back(glm::vec3(toWorld * glm::vec4(p, 1.0f)));
}

}  // namespace gf
