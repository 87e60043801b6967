#pragma once
// The gunman: the player object with its aiming eye (main camera), weapon camera, second
// camera, the twelve gun models and the weapon's effect points.
#include "Builders.h"

namespace levelgen {

inline constexpr int kGunLayer = 8;     // drawn by the weapon camera only
inline constexpr int kDebrisLayer = 9;  // broken glass, drawn by the second camera

// Where the weapon sits in front of the eye: right of centre and low at the hip, in the free
// strip between the middle of the screen and the ammunition box, so neither hand's buttons
// cover it.
inline constexpr glm::vec3 kHipPose{0.04f, -0.105f, 0.4f};

// Paths of the parts the scene wires up.
inline constexpr const char* kPlayerPath = "Player";
inline constexpr const char* kViewPath = "Player/View";
inline constexpr const char* kWeaponPath = "Player/View/Weapon";
inline constexpr const char* kGunCameraPath = "Player/View/GunCamera";
inline constexpr const char* kSecondCameraPath = "Player/View/DebrisCamera";

// A camera with the range's desert sky; clearFlags (a CameraClearFlags name) and cullingMask as the Camera component takes them.
J Camera(float fov, float depth, const char* clearFlags, int cullingMask);
J BuildPlayer();
// A small key light beside the gun at the hip, on the gun's layer and too short to reach the world.
J GunLight();
// The weapon's animation controller and clips (assets/anim).
bool WriteWeaponAnimation(const std::string& assetDir);

}  // namespace levelgen
