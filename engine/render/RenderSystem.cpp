/*
 * Runs the render step: it makes sure there is a Renderer, draws the world with camera shakes
 * applied, takes the one scheduled screenshot and swaps. Screenshots asked for at other times go
 * through Capture, which draws a fresh frame by the same DrawFrame and reads it back without
 * swapping. Both paths ask drawing() first, because DrawFrame uses renderer_ unchecked.
 */
#include "engine/render/internal/RenderSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/CameraShake.h"
#include "engine/scene/LiveList.h"
#include "engine/render/internal/Renderer.h"
#include "engine/render/internal/Screenshot.h"
#include "engine/render/internal/Window.h"
#include "engine/scene/World.h"

namespace gf {

RenderSystem::RenderSystem(bool headless, std::string screenshotFile, unsigned long long screenshotFrame)
    : headless_(headless), screenshotFile_(std::move(screenshotFile)), screenshotFrame_(screenshotFrame) {}

RenderSystem::~RenderSystem() = default;

// The Renderer is made on first use and made again when its GL objects did not survive, so a
// reopened window needs no extra step.
bool RenderSystem::drawing() {
    if (headless_ || !window::IsOpen()) return false;
    if (!renderer_ || !renderer_->alive()) renderer_ = Renderer::Create();
    return true;
}

void RenderSystem::OnRender(World& world) {
    const bool shotDue = !screenshotFile_.empty() && world.time().frameCount == screenshotFrame_;
    if (!drawing()) {
        if (shotDue) log::Error("screenshot {}: nothing is drawn in this run (headless or no window)", screenshotFile_);
        return;
    }
    // A hidden window saves the whole frame, except the one a screenshot is waiting for.
    if (window::IsHidden() && !shotDue) return;
    DrawFrame(world);
    if (shotDue) {
        std::string error;
        if (images::WritePng(screenshotFile_, screenshot::ReadFramebuffer(screen::Width(), screen::Height()), error))
            log::Info("screenshot of frame {} written to {}", screenshotFrame_, screenshotFile_);
        else
            log::Error("screenshot: {}", error);
    }
    // The swap comes after the read, because the back buffer's content is undefined once swapped.
    window::Swap();
}

void RenderSystem::DrawFrame(World& world) {
    const std::span<CameraShake* const> shaking = LiveList<CameraShake>::In(world);  // drawing changes no list
    for (CameraShake* s : shaking) s->ApplyOffset();
    renderer_->DrawFrame(world, screen::Width(), screen::Height(), stats_);
    // Taken off in reverse, so nested shakes (a shaking parent and child) restore exactly.
    for (auto it = shaking.rbegin(); it != shaking.rend(); ++it) (*it)->RemoveOffset();
}

bool RenderSystem::Capture(World& world, images::Image& out, std::string& error) {
    if (!drawing()) {
        error = headless_ ? "this run is headless: there is no frame to capture" : "there is no window to capture";
        return false;
    }
    DrawFrame(world);
    out = screenshot::ReadFramebuffer(screen::Width(), screen::Height());
    return true;
}

// The PNG is written only after a successful capture, so error holds the message of whichever step
// failed.
bool RenderSystem::Screenshot(World& world, const std::string& file, std::string& error) {
    images::Image image;
    return Capture(world, image, error) && images::WritePng(file, image, error);
}

}  // namespace gf
