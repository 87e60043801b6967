#include "game/props/LookAtCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"

namespace glassfire {

void LookAtCamera::OnStart() { transform().localScale = glm::vec3(-1.0f, 1.0f, 1.0f); }

void LookAtCamera::OnUpdate() {
    // No main camera (a headless tool scene): nothing to face this frame.
    if (gf::Camera* camera = gf::Camera::Main(world()))
        transform().LookAt(camera->transform().position(), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace glassfire
