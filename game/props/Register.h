#pragma once
// The moving targets and ambient props: BottlesThrough, RopeController, Rope, CurveDisplay,
// LevelObjGenerator, PingPongAToB, RailContainer, Movementcontroller, RotationWithMovement,
// UpDownPingPong, RotationController, WaterMovement, LightBehaviorAuto, LookAtCamera,
// Selfdestroy, LineMap, ScrollingUVs. Safe to call twice.
namespace glassfire {

void RegisterPropsTypes();

}  // namespace glassfire
