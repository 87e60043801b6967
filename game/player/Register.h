#pragma once
// The player, touch aiming and shot feedback components: PlayerController, MouseLooking,
// FixedTouchField, FireButton, PlayerAnim, BulletAction, HandgunScript. Safe to call twice.
namespace glassfire {

void RegisterPlayerTypes();

}  // namespace glassfire
