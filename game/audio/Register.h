#pragma once
// The sound-effects and music players. Safe to call twice.
namespace glassfire {

void RegisterSoundTypes();

}  // namespace glassfire
