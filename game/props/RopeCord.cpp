/*
 * Turns the points of a line into a tube mesh on each late update. OnStart finds the line and the
 * mesh filter and hides the flat line; OnLateUpdate then reads the points in world space, converts
 * them to the object's space and rebuilds the mesh. Both references are needed, otherwise neither
 * method does its work.
 */
#include "game/props/RopeCord.h"

#include "engine/core/Log.h"
#include "engine/render/MeshShapes.h"
#include "engine/scene/Object.h"

namespace glassfire {

void RopeCord::Reflect(gf::TypeBuilder<RopeCord>& t) {
    t.Field("radius", &RopeCord::radius).Field("sides", &RopeCord::sides);
}

void RopeCord::OnStart() {
    line_ = GetComponent<gf::LineRenderer>();
    filter_ = GetComponent<gf::MeshFilter>();
    if (!line_ || !filter_) {
        gf::log::Error("{}: RopeCord needs a LineRenderer and a MeshFilter on its object; no cord is drawn",
                       gameObject().path());
        // Returning before the line is switched off means an object that lacks only the MeshFilter
        // keeps its flat line as it was.
        return;
    }
    line_->SetEnabled(false);
}

void RopeCord::OnLateUpdate() {
    if (!line_ || !filter_) return;
    gf::Mesh* mesh = filter_->ownMesh();
    if (!mesh) return;
    line_->WorldPoints(world_);
    // The mesh is drawn with the object's transform: bring the world points into its space.
    const glm::mat4 toLocal = transform().WorldToLocal();
    local_.clear();
    for (const glm::vec3& p : world_) local_.push_back(glm::vec3(toLocal * glm::vec4(p, 1.0f)));
    // The radius is applied in local space, so the object's scale also affects the cord's
    // thickness: 0.018 at a uniform scale of 2 is drawn as 0.036.
    gf::shapes::BuildTube(local_, radius, sides, *mesh);
}

}  // namespace glassfire
