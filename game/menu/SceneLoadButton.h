#pragma once
// Opens a scene by name behind the loading screen: a button's click runs Open, and so does
// `key` going down ("escape" makes it the scene's way back). Without a loading screen the
// scene loads directly (logged).
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"

namespace glassfire {

class SceneLoadButton : public gf::Component {
public:
    gf::Prefab loadScene;  // the loading screen
    std::string scene;     // build-list file name without folder and extension ("range", "menu")
    std::string key;       // a key that opens it too; "" = none

    void Open();

    static void Reflect(gf::TypeBuilder<SceneLoadButton>& t);

protected:
    void OnUpdate() override;
};

}  // namespace glassfire
