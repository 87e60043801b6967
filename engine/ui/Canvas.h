#pragma once
// The root of a UI tree. A screen-space canvas covers the screen and is drawn over the 3D
// view; a world-space canvas is a rectangle in the scene (its RectTransform's sizeDelta,
// placed by its Transform: one canvas unit is one unit of its local space) seen through
// the main camera.
//
// Scaling of a screen-space canvas (pixels per canvas unit):
//   ConstantPixelSize:   scaleFactor.
//   ScaleWithScreenSize: the screen's width and height are compared with
//     referenceResolution on a log2 scale and blended by matchWidthOrHeight (0 follows the
//     width, 1 the height), so a 1280x720 reference on a 2560x1440 screen gives 2.
//
// Draw and pointer order: world-space canvases first, then screen-space ones by ascending
// sortingOrder (ties: the order they were created); within a canvas parents before
// children and later siblings over earlier ones. Pointers go to the top-most element.
// A Canvas below another canvas is part of that canvas's tree and has no effect.
#include <cstdint>
#include <span>

#include <glm/glm.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Rect.h"

namespace gf {

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, WorldSpace = 1 };
constexpr std::array<EnumName<CanvasRenderMode>, 2> NamesOf(CanvasRenderMode) {
    return {{
            {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
            {CanvasRenderMode::WorldSpace, "WorldSpace"}}};
}

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
constexpr std::array<EnumName<CanvasScaleMode>, 2> NamesOf(CanvasScaleMode) {
    return {{
            {CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
            {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}}};
}

// Everything a canvas's CanvasToScreen reads besides the point, as values: two equal
// mappings place every point alike (the painter keeps its vertices while they stay).
// No padding, so its bits compare its values.
struct ScreenMapping {
    enum class Space : std::int32_t { Screen, World, Unseen };  // Unseen: world space without a main camera
    Space space = Space::Screen;
    float scale = 1.0f;        // screen space: pixels per canvas unit
    glm::vec2 rectMin{0.0f};   // world space: the canvas's rectangle, from its pivot
    glm::mat4 toWorld{1.0f};   // world space: the canvas's local space to the world
    CameraView camera;         // world space: the main camera's

    glm::vec3 ToScreen(const glm::vec3& canvasPoint) const;
};

class Canvas : public Component {
public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;  // higher draws over lower and gets pointers first
    CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;                       // pixels per canvas unit, constant pixel size
    glm::vec2 referenceResolution{800.0f, 600.0f};  // canvas units the design was made for
    float matchWidthOrHeight = 0.0f;                // 0 width .. 1 height

    static void Reflect(TypeBuilder<Canvas>& t);

    // The live canvases of a world, in no order.
    static std::span<Canvas* const> LiveIn(const World& world);
    // Whether this root canvas draws below `other` (the order above).
    bool DrawsBefore(const Canvas& other) const;

    bool isRootCanvas() const;
    // The canvas on this object when it roots a UI tree; nullptr otherwise.
    static Canvas* RootOn(const GameObject& object);
    bool worldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
    // Pixels per canvas unit of a screen-space canvas (1 for world space).
    float ScaleFactor() const;
    // The canvas's rectangle relative to its pivot, in canvas units.
    Rect rect() const;

    // Canvas units (origin at the canvas's bottom-left; z along the canvas's normal) to
    // screen pixels. z of the result: world units in front of the camera (0 for screen
    // space). World space uses the main camera; without one every point maps to (0, 0, -1).
    glm::vec3 CanvasToScreen(const glm::vec3& canvasPoint) const { return screenMapping().ToScreen(canvasPoint); }
    ScreenMapping screenMapping() const;
    // Screen pixels to the canvas plane (z = 0); false when a world-space canvas is not
    // hit by the ray from that pixel (or there is no main camera).
    bool ScreenToCanvas(const glm::vec2& pixel, glm::vec2& canvasPoint) const;
    // The camera a world-space canvas is seen through.
    Camera* eventCamera() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    mutable bool reportedBadScale_ = false;
};

}  // namespace gf
