/*
 * Turns the scene clock into a moving offset in the noise field and rewrites the mesh heights from
 * it each update. Heights come from x, z and time alone, so nothing builds up between frames.
 */
#include "game/props/WaterMovement.h"

#include "engine/core/Log.h"
#include "engine/render/Noise.h"
#include "engine/scene/World.h"

namespace glassfire {

void WaterMovement::Reflect(gf::TypeBuilder<WaterMovement>& t) {
    t.Field("perlinScale", &WaterMovement::perlinScale)
        .Field("waveSpeed", &WaterMovement::waveSpeed)
        .Field("waveHeight", &WaterMovement::waveHeight);
}

void WaterMovement::OnUpdate() {
    // Retried each frame while empty, so a mesh filter added later is still picked up.
    if (!mesh_) mesh_ = GetComponent<gf::MeshFilter>();
    if (!mesh_ || !mesh_->currentMesh()) {
        if (!reported_) gf::log::Error("{}: WaterMovement has no mesh to move", gameObject().path());
        reported_ = true;
        return;
    }
    const float drift = float(world().time().timeSinceSceneLoad()) * waveSpeed;
    vertices_ = mesh_->vertices();
    for (glm::vec3& v : vertices_)
        v.y = (gf::noise::Perlin(v.x * perlinScale + drift, v.z * perlinScale + drift) - 0.5f) * waveHeight;
    mesh_->SetVertices(vertices_);
}

}  // namespace glassfire
