#pragma once
// The shared state assets and event channel types. Safe to call twice.
namespace glassfire {

void RegisterStateTypes();

}  // namespace glassfire
