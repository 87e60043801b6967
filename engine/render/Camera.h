#pragma once
// A perspective camera. It looks along its object's forward axis (+z) with +y up.
//
// Coordinate spaces of the conversions:
//   viewport: x, y from 0 at the bottom-left to 1 at the top-right of the camera's rect;
//   screen:   pixels from the bottom-left of the drawable area (screen::Width/Height);
//   z of a converted point: world units along the camera's forward axis.
// Every conversion works headless: it needs only the transform and the screen size.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Registry.h"

namespace gf {

enum class CameraClearFlags {
    Color = 0,      // fill with backgroundColor
    Sky = 1,        // vertical gradient from skyHorizon to skyTop
    DepthOnly = 2,  // keep the colours of cameras drawn before (weapon overlays)
};
constexpr std::array<EnumName<CameraClearFlags>, 3> NamesOf(CameraClearFlags) {
    return {{
            {CameraClearFlags::Color, "Color"}, {CameraClearFlags::Sky, "Sky"},
            {CameraClearFlags::DepthOnly, "DepthOnly"}}};
}

// Everything a camera's world-to-screen conversion reads, as values: two equal views map
// every point alike (the UI keeps a world-space canvas's vertices while its view stays).
// Only floats, so its bits compare its values.
struct CameraView {
    glm::vec3 position{0.0f};                    // world
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // world
    glm::vec2 halfExtents{1.0f};                 // half the view's width and height at unit distance
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};      // the camera's rect
    glm::vec2 screenSize{0.0f};                  // pixels

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;   // vertical, degrees
    float nearClipPlane = 0.3f;  // world units
    float farClipPlane = 1000.0f;
    glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height as fractions of the screen
    float depth = 0.0f;  // draw order: higher draws later, over lower
    CameraClearFlags clearFlags = CameraClearFlags::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    glm::vec4 skyTop{0.25f, 0.47f, 0.82f, 1.0f};
    glm::vec4 skyHorizon{0.80f, 0.87f, 0.93f, 1.0f};
    int cullingMask = -1;  // bit n set: draws objects on layer n

    static void Reflect(TypeBuilder<Camera>& t);

    // The enabled camera on an object tagged "MainCamera"; nullptr when there is none.
    static Camera* Main(World& world);

    // Width over height of the camera's rect on screen.
    float aspect() const;
    // The rect in pixels: x, y from the bottom-left, width, height.
    glm::vec4 pixelRect() const;
    // OpenGL-style matrices (eye space looks down -z, clip z in -1..1).
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix() const;
    CameraView view() const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    // Rays start on the near plane and point away from the camera.
    Ray ViewportPointToRay(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace gf
