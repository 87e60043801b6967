#pragma once
// Labels rendered with SDL_ttf into GL textures: white glyphs (the colour is applied when
// drawing), cached by font, pixel size, text, wrap width, alignment and line spacing.
// Textures no build of the overlay used for a few seconds' worth of builds are dropped, so
// a ticking timer does not pile them up, and a kept overlay keeps its own. A font that
// cannot be opened is reported once.
#include <SDL2/SDL_ttf.h>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/ui/internal/GlTexture.h"

namespace gf {
class Text;
}

namespace gf::ui {

class TextCache {
public:
    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The label's lines at this glyph size in pixels, broken at wrapWidthPx (0: newlines
    // only); nullptr for empty text or an unusable font.
    const GlTexture* Get(const Text& label, int pixelSize, int wrapWidthPx);
    // Call once per build of the overlay, after its last Get.
    void EndFrame();

private:
    struct Entry {
        GlTexture texture;
        unsigned long long lastUsed = 0;
    };
    TTF_Font* Font(const std::string& file, int pixelSize, bool syntheticBold);
    GlTexture Render(const Text& label, TTF_Font* font, int wrapWidthPx);

    bool ownsTtf_ = false;
    std::unordered_map<std::string, TTF_Font*> fonts_;  // by file, size and style; nullptr: failed
    std::unordered_set<std::string> reportedFonts_;      // files that failed, logged once
    std::unordered_map<std::string, Entry> texts_;
    unsigned long long frame_ = 0;
};

}  // namespace gf::ui
