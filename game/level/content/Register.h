#pragma once
// The level scene's dressing components: FadeOut, FieldOfViewFollower,
// PanelSwitch and the level panels' MenuManager. Safe to call twice.
namespace glassfire {

void RegisterLevelContentTypes();

}  // namespace glassfire
