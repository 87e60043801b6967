#pragma once
// The save data store's types. Safe to call twice.
namespace glassfire {

void RegisterSaveTypes();

}  // namespace glassfire
