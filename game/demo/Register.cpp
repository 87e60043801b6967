/*
 * Adds the character viewer's controller and its drag area to the shared registry, each under its
 * class name.
 */
#include "game/demo/Register.h"

#include "engine/scene/Registry.h"
#include "game/demo/SampleSceneController.h"
#include "game/demo/SwipeController.h"

namespace glassfire {

void RegisterDemoTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    registry.Add<SampleSceneController>("SampleSceneController");
    registry.Add<SwipeController>("SwipeController");
}

}  // namespace glassfire
