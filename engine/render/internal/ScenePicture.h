#pragma once
// The first camera's picture, kept between frames in a framebuffer of its own and copied
// onto the screen. While the view and its lights stay the same, only the pixels under draws
// that moved, came, went or changed, and under shadows that moved, are drawn again: a
// still view is drawn once. Drawing every draw of the frame with the rest scissored away
// makes the same pixels a whole redraw makes.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Gl.h"
#include "engine/render/internal/Batching.h"

namespace gf {

// One draw of the picture, in drawing order: a hash of all that decides its pixels, and
// where on screen it may land.
struct PictureDraw {
    std::uint64_t looks;
    ScreenRect rect;
};

class ScenePicture {
public:
    // Pixels from the bottom-left corner; max exclusive.
    struct Area {
        glm::ivec2 min{0}, max{0};
        bool empty() const { return max.x <= min.x || max.y <= min.y; }
        int pixels() const { return empty() ? 0 : (max.x - min.x) * (max.y - min.y); }
    };

    ScenePicture() = default;
    ~ScenePicture();
    ScenePicture(const ScenePicture&) = delete;
    ScenePicture& operator=(const ScenePicture&) = delete;

    // Binds the picture for drawing, made or remade at this size; false when it cannot be made.
    bool Bind(int widthPx, int heightPx);
    // What must be drawn again for the picture to show `draws` seen from `view` (a hash of
    // the camera, its lights and its shadow map): nothing, the pixels of the draws that
    // changed and of `alsoChanged` (normalised device coordinates), or all of it.
    Area Outdated(std::uint64_t view, const std::vector<PictureDraw>& draws, const ScreenRect& alsoChanged) const;
    // Remembers what the picture holds once it is drawn.
    void Hold(std::uint64_t view, const std::vector<PictureDraw>& draws);
    // The view was drawn without the picture: what it holds is out of date.
    void Forget() { filled_ = false; }
    // Copies the picture onto the screen's framebuffer and leaves that bound.
    void CopyToScreen() const;
    // The pixels under `ndc` (normalised device coordinates) of a view at `origin` that is
    // `size` pixels large, with a pixel of margin.
    static Area PixelsOf(const ScreenRect& ndc, glm::ivec2 origin, glm::ivec2 size);

private:
    bool Create(int widthPx, int heightPx);
    void Release();
    Area Pixels(const ScreenRect& ndc) const;

    GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
    unsigned generation_ = 0;
    glm::ivec2 size_{0};
    bool filled_ = false;
    std::uint64_t view_ = 0;
    std::vector<PictureDraw> held_;
};

}  // namespace gf
