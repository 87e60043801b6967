#pragma once
// The frame's drawing, as the world's render step: every enabled camera by depth (lower
// first), each clearing as it asks, drawing opaque meshes front to back, then glass,
// lines and particles back to front, meshes in instanced calls per mesh and material;
// then the overlay painters; then the swap.
// Camera shakes are put on only while the cameras draw.
#include <memory>
#include <string>

#include "engine/render/Images.h"
#include "engine/scene/System.h"

namespace gf {

class Renderer;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;  // every draw of the frame, shadows and sky included
    int shadowDraws = 0;  // draws into the shadow map: 0 in a frame that keeps the map it has
    int triangles = 0;
    int pixelsDrawn = 0;  // of the cameras' views; a kept picture's unchanged pixels are not drawn
};

class RenderSystem : public System {
public:
    // headless: no GL, nothing drawn. screenshotFile: written at frame `screenshotFrame`
    // (the world's frame count, from 1).
    RenderSystem(bool headless, std::string screenshotFile, unsigned long long screenshotFrame);
    ~RenderSystem() override;

    void OnRender(World& world) override;

    // True once a GL renderer exists for the window.
    bool drawing();
    const RenderStats& lastFrame() const { return stats_; }
    // Draws the world as it is now and reads the pixels back; false with `error` set when
    // there is nothing to draw on.
    bool Capture(World& world, images::Image& out, std::string& error);
    // Capture, written as a PNG.
    bool Screenshot(World& world, const std::string& file, std::string& error);

private:
    void DrawFrame(World& world);

    bool headless_;
    std::unique_ptr<Renderer> renderer_;
    std::string screenshotFile_;
    unsigned long long screenshotFrame_ = 0;
    RenderStats stats_;
};

}  // namespace gf
