/*
 * Checks the scene name against the build list, puts up the loading screen and hands it the name,
 * with a direct load as the fallback. A click and the key share Open, so both take the same
 * checks.
 */
#include "game/menu/SceneLoadButton.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/menu/AsyncScenLoad.h"

namespace glassfire {

void SceneLoadButton::Reflect(gf::TypeBuilder<SceneLoadButton>& t) {
    t.Field("loadScene", &SceneLoadButton::loadScene)
        .Field("scene", &SceneLoadButton::scene)
        .Field("key", &SceneLoadButton::key)
        .Op("Open", &SceneLoadButton::Open);
}

void SceneLoadButton::OnUpdate() {
    if (!key.empty() && gf::input::GetKeyDown(key)) Open();
}

void SceneLoadButton::Open() {
    // Looked up before the cover is created, so an unknown name leaves the present scene
    // untouched.
    const int index = AsyncScenLoad::BuildIndexOf(world(), scene);
    if (index < 0) {
        gf::log::Error("{}: there is no scene '{}' in the build list; staying here", gameObject().path(), scene);
        return;
    }
    gf::GameObject* cover = loadScene.empty() ? nullptr : world().Instantiate(loadScene);
    AsyncScenLoad* loader = cover ? cover->GetComponent<AsyncScenLoad>() : nullptr;
    if (loader) {
        loader->scene = scene;
        return;
    }
    gf::log::Error("{}: SceneLoadButton.loadScene gave no loading screen; loading '{}' directly", gameObject().path(), scene);
    // A cover gets this far only when it has no AsyncScenLoad.
    if (cover) world().Destroy(cover);
    world().LoadScene(index);
}

}  // namespace glassfire
