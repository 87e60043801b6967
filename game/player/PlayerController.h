#pragma once
// The gunman of the level scene: placed and armed from the level's layout record, shows
// the equipped gun, lays out the fire and scope buttons for the chosen hand, eases the
// weapon camera in and out of the scope, and fires the shot: one instant ray from the
// aiming eye that breaks the first bottle it meets.
//
// Frame order that matters: a shot raises onShoot before its ray is cast, so listeners
// that wait for the end of the frame (the level's after-shot check) see its result; the
// hit bottle is destroyed and so gone by then too.
//
// Create: hides the ads loading overlay, places the buttons. First frame: placement,
// ammunition and gun model. Every frame: the space bar or a pad's right trigger fires, its
// left trigger toggles the scope, the field of view eases.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Registry.h"
#include "game/player/LitButton.h"

namespace gf {
class Animation;
class Camera;
class RectTransform;
class Text;
}  // namespace gf

namespace glassfire {

class Floatvariable;
class GameEvent;
class GameState;
namespace Vessamar::Core {
class LevelData;
}

class PlayerController : public gf::Component {
public:
    GameEvent* onShoot = nullptr;      // raised on every accepted shot
    GameEvent* onBottleHit = nullptr;  // raised when a shot breaks a bottle; may be empty
    gf::Prefab bottleParticle;         // glass burst copied in at the hit point
    gf::Ref<gf::Camera> gunCamera;     // weapon camera whose field of view zooms
    gf::Ref<gf::GameObject> gunCamera2;  // switched on at the first hit
    float timeGap = 0.5f;                // seconds of game clock between two accepted shots
    gf::Ref<gf::GameObject> _cam;        // aiming eye: origin and direction of the shot ray
    GameState* stateData = nullptr;
    float fovSpeed = 15.0f;    // ease rate of the field of view, per second
    float defaultFov = 40.0f;  // degrees, without the scope
    float aimFov = 15.0f;      // degrees, with the scope
    std::int32_t ammoCount = 30;  // cartridges left; the level record's count on the first frame
    gf::Ref<gf::Text> _ammoTxt;
    // Parts of each gun model by catalogue index; the three lists have the same length.
    std::vector<gf::Ref<gf::GameObject>> GunBody;
    std::vector<gf::Ref<gf::GameObject>> GunMagazine;
    std::vector<gf::Ref<gf::GameObject>> GunSlider;
    Vessamar::Core::LevelData* data = nullptr;
    Floatvariable* lvlNo = nullptr;
    std::vector<gf::Prefab> BrokenGlass;  // broken-bottle pieces, by the number in a bottle's name
    gf::Ref<gf::RectTransform> CanvasRect;  // screen-space canvas the hit marker moves on
    gf::Ref<gf::RectTransform> uiElement;   // the hit marker
    gf::Ref<gf::Animation> uiAnimation;     // the hit marker's animation
    gf::Ref<gf::RectTransform> scopeBtn;
    gf::Ref<gf::GameObject> scopeView;  // the scope's picture, shown exactly while the scope is on
    gf::Ref<gf::RectTransform> fireBtn;
    gf::Ref<gf::Animation> aimimg;  // the crosshair's shot animation
    std::int32_t missedCount = 0;   // shots whose ray hit something that is not a bottle

    // The fire action (fire button, space bar, right trigger). Ignored outside PLAYING, without
    // cartridges, and until timeGap has passed since the last accepted shot.
    void Shot();
    // Toggles the scope; the field of view follows over the next frames, the scope's
    // picture is up and the scope button's picture shows lit while the scope is on.
    void ScopeOnOff();
    // The effects of a bottle hit (called by Shot for the bottle it just hit).
    void OnFinalShot();

    bool scopeOn() const { return isScopeOn; }
    // Game clock before which no shot is accepted.
    double nextShotTime() const { return timeStamp; }

    static void Reflect(gf::TypeBuilder<PlayerController>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void PlaceAndArm();
    void ShowSelectedGun();
    void ShowAmmo();
    void EaseFieldOfView();
    void BreakBottle();
    void MoveHitMarker();
    void ShakeCamera();
    gf::Sequence GlassSoundLater();

    double timeStamp = 0.0;  // game clock, seconds
    bool isScopeOn = false;
    LitButton scopeLook_;  // the scope button, lit while the scope is on
    gf::Ref<gf::GameObject> finalshotCast;  // object the last hit belongs to (its body's, else the collider's)
    glm::vec3 hitpoint{0.0f};               // world point of the last hit
    gf::Ref<gf::GameObject> bottleOnshot;   // collider object of the last hit
    bool reportedNoShake_ = false;
};

}  // namespace glassfire
