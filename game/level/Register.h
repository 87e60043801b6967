#pragma once
// The level controller and the level timer. Safe to call twice.
namespace glassfire {

void RegisterLevelTypes();

}  // namespace glassfire
