#pragma once
// The menu components: the menu controller, the level map, the gun screen, the store
// and the level panels' MenuManager. Safe to call twice.
namespace glassfire {

void RegisterMenuTypes();

}  // namespace glassfire
