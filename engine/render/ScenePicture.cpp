/*
 * Keeps a drawn picture in an off-screen framebuffer so that a later frame need redraw only what
 * changed. Bind comes first, since it makes the buffers and sets the size that the pixel areas are
 * computed from. Outdated then compares the new draw list with the held one, Hold records the list
 * once the picture matches it, and CopyToScreen shows the result. Losing the GL context or
 * changing the size clears filled_, which makes the next Outdated return the whole picture.
 */
#include "engine/render/internal/ScenePicture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace gf {

ScenePicture::~ScenePicture() { Release(); }

// Names are deleted only while their context lives, because in a newer context the same numbers
// may belong to other objects. Zeroing them makes a second call harmless.
void ScenePicture::Release() {
    if (gl::Alive(generation_)) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    framebuffer_ = colour_ = depth_ = 0;
    size_ = glm::ivec2(0);
    filled_ = false;
}

bool ScenePicture::Create(int widthPx, int heightPx) {
    // Recorded before anything is made, so that Release can delete the objects if the framebuffer
    // turns out incomplete.
    generation_ = gl::Generation();
    size_ = {widthPx, heightPx};
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, widthPx, heightPx);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, widthPx, heightPx);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    log::Error("render: the kept picture's framebuffer is incomplete; drawing straight to the screen");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Release();
    return false;
}

bool ScenePicture::Bind(int widthPx, int heightPx) {
    if (!gl::Alive(generation_)) {  // the context it was made in is gone, and with it the picture
        framebuffer_ = colour_ = depth_ = 0;
        filled_ = false;
    }
    // A new size needs new storage, so the old buffers go and Create runs below.
    if (framebuffer_ && size_ != glm::ivec2(widthPx, heightPx)) Release();
    if (!framebuffer_ && !Create(widthPx, heightPx)) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return true;
}

ScenePicture::Area ScenePicture::Pixels(const ScreenRect& ndc) const { return PixelsOf(ndc, glm::ivec2(0), size_); }

// Maps -1..1 to pixels, rounding outwards. At a width of 800, x from -0.5 to 0.5 gives 200 to 600,
// and 199 to 601 with the margin. A box wholly off the right edge clamps to 800 on both sides and
// so has no width.
ScenePicture::Area ScenePicture::PixelsOf(const ScreenRect& ndc, glm::ivec2 origin, glm::ivec2 size) {
    const glm::vec2 extent(size);
    // A pixel of margin: a triangle's edge pixel may lie just outside its box's projection.
    const glm::ivec2 min = glm::ivec2(glm::floor((ndc.min * 0.5f + 0.5f) * extent)) - 1;
    const glm::ivec2 max = glm::ivec2(glm::ceil((ndc.max * 0.5f + 0.5f) * extent)) + 1;
    return {origin + glm::clamp(min, glm::ivec2(0), size), origin + glm::clamp(max, glm::ivec2(0), size)};
}

ScenePicture::Area ScenePicture::Outdated(std::uint64_t view, const std::vector<PictureDraw>& draws,
                                          const ScreenRect& alsoChanged) const {
    const Area whole{glm::ivec2(0), size_};
    if (!filled_ || view != view_) return whole;
    // Matched by place in the drawing order: a draw that came, went, moved or changed
    // places marks where it was and where it is.
    ScreenRect out = alsoChanged;
    // Taking the first of A, B, C away compares B with A and C with B, and leaves C unmatched, so
    // all three places are marked. That may redraw more than needed, but it also covers a change
    // of order between overlapping draws.
    for (std::size_t i = 0; i < std::max(draws.size(), held_.size()); ++i) {
        const bool now = i < draws.size(), before = i < held_.size();
        if (now && before && draws[i].looks == held_[i].looks && draws[i].rect.min == held_[i].rect.min &&
            draws[i].rect.max == held_[i].rect.max)
            continue;
        if (now) out.Add(draws[i].rect);
        if (before) out.Add(held_[i].rect);
    }
    // A box still inverted after the loop means that nothing changed.
    if (out.min.x > out.max.x || out.min.y > out.max.y) return {};
    return Pixels(out);
}

// Call it only after the outdated area has been drawn: from here on the picture is taken to show
// exactly these draws.
void ScenePicture::Hold(std::uint64_t view, const std::vector<PictureDraw>& draws) {
    view_ = view;
    held_ = draws;
    filled_ = true;
}

void ScenePicture::CopyToScreen() const {
    // The scissor test also cuts blits, so one left on would copy only part of the picture.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace gf
