/*
 * Enters the prop components into the engine's shared registry, each under a string key spelled
 * like its class. A new prop needs two edits here: its header among the includes, since Add is
 * instantiated on the class, and its own Add line.
 */
#include "game/props/Register.h"

#include "engine/scene/Registry.h"
#include "game/props/BottleStand.h"
#include "game/props/BottlesThrough.h"
#include "game/props/CurveDisplay.h"
#include "game/props/LevelObjGenerator.h"
#include "game/props/LightBehaviorAuto.h"
#include "game/props/LineMap.h"
#include "game/props/LookAtCamera.h"
#include "game/props/Movementcontroller.h"
#include "game/props/PingPongAToB.h"
#include "game/props/RailContainer.h"
#include "game/props/Rope.h"
#include "game/props/RopeController.h"
#include "game/props/RopeCord.h"
#include "game/props/RotationController.h"
#include "game/props/RotationWithMovement.h"
#include "game/props/ScrollingUVs.h"
#include "game/props/Selfdestroy.h"
#include "game/props/UpDownPingPong.h"
#include "game/props/WaterMovement.h"

namespace glassfire {

// Works on the single registry returned by Instance(), so the function keeps no state of its own.
// Plain structs held inside components, such as RopeSection and ObjectsTrans, are not added here;
// they describe their members through gf::Fields instead of gf::TypeBuilder.
void RegisterPropsTypes() {
    gf::Registry& registry = gf::Registry::Instance();
    // The key is independent of the C++ name as far as the compiler is concerned: renaming a class
    // leaves its string unchanged, and a typing error in the string still compiles.
    registry.Add<BottlesThrough>("BottlesThrough");
    registry.Add<BottleStand>("BottleStand");
    registry.Add<RopeController>("RopeController");
    registry.Add<Rope>("Rope");
    registry.Add<RopeCord>("RopeCord");
    registry.Add<CurveDisplay>("CurveDisplay");
    registry.Add<LevelObjGenerator>("LevelObjGenerator");
    registry.Add<PingPongAToB>("PingPongAToB");
    registry.Add<RailContainer>("RailContainer");
    registry.Add<Movementcontroller>("Movementcontroller");
    registry.Add<RotationWithMovement>("RotationWithMovement");
    registry.Add<UpDownPingPong>("UpDownPingPong");
    registry.Add<RotationController>("RotationController");
    registry.Add<WaterMovement>("WaterMovement");
    registry.Add<LightBehaviorAuto>("LightBehaviorAuto");
    registry.Add<LookAtCamera>("LookAtCamera");
    registry.Add<Selfdestroy>("Selfdestroy");
    registry.Add<LineMap>("LineMap");
    registry.Add<ScrollingUVs>("ScrollingUVs");
}

}  // namespace glassfire
