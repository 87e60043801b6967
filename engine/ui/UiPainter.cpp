/*
 * Paints a world's UI as an overlay, registered with the world from construction to destruction.
 * PaintOverlay has PaintInputs take the current layout and rebuilds the triangles only when Take
 * returns true; otherwise the batch draws what it already holds. Build walks the graphics in the
 * order of the inputs, and AddImage and AddText project their corners to pixels and hand them to
 * the batch. A graphic with any corner at negative depth is left out whole, not cut.
 */
#include "engine/ui/internal/UiPainter.h"

#include <algorithm>
#include <cmath>

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Textures.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/internal/FocusFrame.h"
#include "engine/ui/internal/ImageMesh.h"
#include "engine/ui/internal/PaintInputs.h"
#include "engine/ui/internal/TextCache.h"
#include "engine/ui/internal/UiBatch.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace gf {

UiPainter::UiPainter(World& world) : world_(world) { AddOverlayPainter(world, this); }

UiPainter::~UiPainter() { RemoveOverlayPainter(world_, this); }

void UiPainter::PaintOverlay(int widthPx, int heightPx) {
    if (failed_ || !SDL_GL_GetCurrentContext() || widthPx <= 0 || heightPx <= 0) return;
    // Created on the first paint because the GL objects need a current context. A failed program
    // sets failed_, so it is neither retried nor logged again each frame.
    if (!batch_) {
        batch_ = std::make_unique<ui::UiBatch>();
        if (!batch_->ok()) {
            log::Error("the UI cannot draw: its GL program failed (see above)");
            failed_ = true;
            batch_.reset();
            return;
        }
        texts_ = std::make_unique<ui::TextCache>();
        inputs_ = std::make_unique<ui::PaintInputs>();
    }
    if (inputs_->Take(world_, ui::LayoutPass(world_), widthPx, heightPx)) Build(heightPx);
    batch_->Draw(widthPx, heightPx);
}

// Reads nothing but the inputs taken, and what the graphics they name hold as taken.
void UiPainter::Build(int heightPx) {
    batch_->Clear();
    for (const ui::PaintedGraphic& p : inputs_->graphics()) {
        if (p.color.a <= 0.0f) continue;
        if (p.image) AddImage(p);
        else if (p.text) AddText(p);
    }
    // Added last and without a clip, so the focus frame lies over all the graphics.
    if (const std::optional<Rect>& bounds = inputs_->focusBounds())
        batch_->Add(Textures::Of(world_).White(), glm::vec2(1.0f), ui::FocusFrameTriangles(*bounds, heightPx), nullptr);
    // Runs per build, not per frame, so labels of an unchanged overlay do not age while the batch
    // still draws their textures.
    texts_->EndFrame();
    ++builds_;
}

void UiPainter::AddImage(const ui::PaintedGraphic& p) {
    const Image& image = *p.image;
    const ScreenMapping& mapping = inputs_->mappings()[p.mapping];
    // A sprite that cannot be read draws as its plain colour.
    const UiTexture texture = Textures::Of(world_).GetUi(image.sprite);
    std::vector<ui::UiVertex> vertices;
    for (const ui::MeshVertex& v : ui::ImageTriangles(image, p.placement.rect)) {
        const glm::vec3 s = p.placement.ToScreen(v.position, mapping);
        if (s.z < 0.0f) return;  // behind a world-space canvas's camera
        vertices.push_back({glm::vec2(s), v.uv, p.color});
    }
    batch_->Add(texture.id, texture.uvScale, vertices, p.clipped ? &p.clip : nullptr);
}

void UiPainter::AddText(const ui::PaintedGraphic& p) {
    const Text& label = *p.text;
    const ScreenMapping& mapping = inputs_->mappings()[p.mapping];
    const Rect& rect = p.placement.rect;
    // Glyphs are rendered at the size they take on screen.
    const glm::vec3 origin = p.placement.ToScreen(rect.center(), mapping);
    // The scale is measured by projecting a step of one unit up from the centre. On a canvas of
    // scale 2 it is 2, so a font size of 14 is rendered at 28 pixels.
    const float pixelsPerUnit =
        glm::length(glm::vec2(p.placement.ToScreen(rect.center() + glm::vec2(0.0f, 1.0f), mapping) - origin));
    // Written as a negated comparison so that NaN is turned away too.
    if (origin.z < 0.0f || !(pixelsPerUnit > 0.0f)) return;
    const int pixelSize = std::clamp(int(std::lround(float(label.fontSize) * pixelsPerUnit)), 1, 512);
    // At least 1, because 0 would tell WrapLines not to wrap.
    const int wrapWidth = label.wrap ? std::max(1, int(rect.width() * pixelsPerUnit)) : 0;
    const ui::GlTexture* texture = texts_->Get(label, pixelSize, wrapWidth);
    if (!texture) return;

    // Back to canvas units: a texture 120 pixels wide at 2 pixels per unit covers 60.
    const glm::vec2 size = glm::vec2(texture->size) / pixelsPerUnit;
    // TextAnchor counts row by row, so MiddleRight, 5, gives column 2 and row 1.
    const int column = int(label.alignment) % 3, row = int(label.alignment) / 3;
    const float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - size.x * 0.5f : rect.max().x - size.x;
    const float y = row == 0 ? rect.max().y - size.y : row == 1 ? rect.center().y - size.y * 0.5f : rect.min.y;
    const ui::MeshVertex corners[4] = {{{x, y}, {0, 0}}, {{x, y + size.y}, {0, 1}},
                                       {{x + size.x, y + size.y}, {1, 1}}, {{x + size.x, y}, {1, 0}}};
    ui::UiVertex v[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 s = p.placement.ToScreen(corners[i].position, mapping);
        if (s.z < 0.0f) return;
        v[i] = {glm::vec2(s), corners[i].uv, p.color};
    }
    // Whole pixels keep screen-space glyphs sharp.
    if (mapping.space == ScreenMapping::Space::Screen) {
        // One shift, taken from the lower left corner, moves all four, so the quad keeps its size:
        // a corner at 10.3 moves the label by -0.3.
        const glm::vec2 snap = glm::round(v[0].position) - v[0].position;
        for (ui::UiVertex& corner : v) corner.position += snap;
    }
    const ui::UiVertex triangles[6] = {v[0], v[1], v[2], v[0], v[2], v[3]};
    batch_->Add(texture->id, texture->uvScale, triangles, p.clipped ? &p.clip : nullptr);
}

}  // namespace gf
