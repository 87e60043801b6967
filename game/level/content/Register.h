#pragma once
// The level scene's dressing components: FadeOut, FieldOfViewFollower and PanelSwitch
// (the level panels' MenuManager comes with the menu's types). Safe to call twice.
namespace glassfire {

void RegisterLevelContentTypes();

}  // namespace glassfire
