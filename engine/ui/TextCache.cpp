/*
 * Renders a label's lines into one texture and keeps it under a key of what shapes the pixels. On
 * a miss, Get takes the font from Font, and Render wraps the text, draws each line onto a shared
 * surface and uploads it. Colour is not in the key because glyphs are drawn white and tinted per
 * vertex. EndFrame advances the counter by which unused textures age out, while fonts stay open
 * until the destructor.
 */
#include "engine/ui/internal/TextCache.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/ui/internal/TextLayout.h"
#include "engine/ui/Text.h"

namespace gf::ui {
namespace {
constexpr unsigned long long kKeepFrames = 300;  // builds: about five seconds of an overlay built every frame
}

TextCache::TextCache() {
    if (!TTF_WasInit()) {
        // Remembered so that the destructor shuts SDL_ttf down only if it was started here.
        if (TTF_Init() == 0) ownsTtf_ = true;
        else log::Error("SDL_ttf does not start: {}; labels are not drawn", TTF_GetError());
    }
}

TextCache::~TextCache() {
    for (auto& [key, entry] : texts_) DeleteTexture(entry.texture);
    // Fonts have to be closed before TTF_Quit.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ownsTtf_) TTF_Quit();
}

TTF_Font* TextCache::Font(const std::string& file, int pixelSize, bool syntheticBold) {
    // Bold is part of the key because TTF_SetFontStyle changes the font object itself, so plain
    // and bold labels need separate ones.
    const std::string key = fmt::format("{}|{}|{}", file, pixelSize, syntheticBold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // The built-in faces are the system's; a label's own font is an asset.
    SDL_RWops* rw = !TTF_WasInit()       ? nullptr
                    : file.front() == '/' ? SDL_RWFromFile(file.c_str(), "rb")
                                          : assets::Open(file);
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (font && syntheticBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // insert reports true for a file's first failure only, so a missing font wanted in ten sizes
    // logs one error.
    if (!font && reportedFonts_.insert(file).second)
        log::Error("UI font '{}' cannot be opened ({}); its labels are not drawn",
                   file.front() == '/' ? file : assets::Describe(file), rw ? TTF_GetError() : "no such file");
    // A null font is stored as well, which saves trying the file again for this key.
    fonts_.emplace(key, font);
    return font;
}

const GlTexture* TextCache::Get(const Text& label, int pixelSize, int wrapWidthPx) {
    if (label.text.empty()) return nullptr;
    const std::string file = label.FontFile();
    // With no font named, FontFile already picks the bold face; styling that again would embolden
    // it twice.
    const bool syntheticBold = label.bold && !label.font.empty();
    // Only the column of the alignment matters here, as UiPainter places the block vertically:
    // UpperLeft and LowerLeft share a texture.
    const std::string key = fmt::format("{}|{}|{}|{}|{}|{}|{}", file, pixelSize, syntheticBold, wrapWidthPx,
                                        int(label.alignment) % 3, label.lineSpacing, label.text);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = Font(file, pixelSize, syntheticBold);
        if (!font) return nullptr;
        it = texts_.emplace(key, Entry{Render(label, font, wrapWidthPx), 0}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.id ? &it->second.texture : nullptr;
}

GlTexture TextCache::Render(const Text& label, TTF_Font* font, int wrapWidthPx) {
    const MeasureText measure = [font](std::string_view s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, std::string(s).c_str(), &w, &h);
        return float(w);
    };
    const std::vector<std::string> lines = WrapLines(label.text, float(wrapWidthPx), measure);
    const float lineSkip = float(TTF_FontLineSkip(font)) * std::max(label.lineSpacing, 0.0f);
    int width = 1;
    for (const std::string& line : lines) width = std::max(width, int(measure(line)));
    // The last line takes the font's height instead of a line skip: three lines with skip 20 and
    // height 18 need 58 pixels. WrapLines returns at least one line, so size() - 1 cannot wrap
    // around.
    const int height = std::max(1, int(std::lround(lineSkip * float(lines.size() - 1))) + TTF_FontHeight(font));

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!block) {
        log::Error("UI label of {}x{} pixels cannot be made: {}", width, height, SDL_GetError());
        return {};
    }
    // Transparent white, not black, so that linear filtering does not darken the glyph edges.
    SDL_FillRect(block, nullptr, SDL_MapRGBA(block->format, 255, 255, 255, 0));
    const int align = int(label.alignment) % 3;  // 0 left, 1 centre, 2 right
    const SDL_Color white{255, 255, 255, 255};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
        if (!glyphs) continue;
        // Copies the glyphs' alpha as it is instead of blending it into the block.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        // In a block 100 wide, a line of 60 starts at 0, 20 or 40 for left, centre and right.
        SDL_Rect at{(width - glyphs->w) * align / 2, int(std::lround(lineSkip * float(i))), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, block, &at);
        SDL_FreeSurface(glyphs);
    }
    GlTexture texture = UploadSurface(block);
    SDL_FreeSurface(block);
    return texture;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // A texture last used at count 0 goes when the count reaches 301.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            DeleteTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gf::ui
