#pragma once
// The frame's drawing, as the world's render step: every enabled camera by depth (lower
// first), each clearing as it asks, drawing opaque meshes front to back, then lines,
// particles and glass back to front; then the overlay painters; then the swap.
// Camera shakes are applied around the cameras' drawing only.
#include <memory>
#include <string>

#include "engine/scene/System.h"

namespace gf {

class Renderer;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;  // every glDraw* of the frame, shadows and sky included
    int triangles = 0;
};

class RenderSystem : public System {
public:
    // headless: no GL; draws nothing. screenshotFile / screenshotFrame: write that frame.
    RenderSystem(bool headless, std::string screenshotFile, unsigned long long screenshotFrame);
    ~RenderSystem() override;

    void OnRender(World& world) override;

    bool drawing() const { return renderer_ != nullptr; }
    const RenderStats& lastFrame() const { return stats_; }
    // Draws the world as it is now and writes it as a PNG; false with `error` set when
    // there is nothing to draw on or the file cannot be written.
    bool Screenshot(World& world, const std::string& file, std::string& error);

private:
    void DrawFrame(World& world);

    std::unique_ptr<Renderer> renderer_;
    std::string screenshotFile_;
    unsigned long long screenshotFrame_ = 0;
    RenderStats stats_;
};

}  // namespace gf
