#pragma once
// The level scene's dressing components: FadeOut, FieldOfViewFollower,
// PanelSwitch, the placeholder menu screen and the level panels' MenuManager. Safe to call twice.
namespace glassfire {

void RegisterLevelContentTypes();

}  // namespace glassfire
