/*
 * Splits text at newlines and wraps each paragraph greedily at its spaces, using a width function
 * supplied by the caller. Empty paragraphs stay as empty lines, so the result holds at least one
 * line, which TextCache relies on for its height.
 */
#include "engine/ui/internal/TextLayout.h"

namespace gf::ui {
namespace {

void WrapParagraph(std::string_view paragraph, float maxWidth, const MeasureText& measure,
                   std::vector<std::string>& out) {
    // A width of 0 turns wrapping off; UiPainter passes that for labels without wrap.
    if (maxWidth <= 0.0f || measure(paragraph) <= maxWidth) {
        out.emplace_back(paragraph);
        return;
    }
    std::string line;
    std::size_t pos = 0;
    while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        if (space == std::string_view::npos) space = paragraph.size();
        const std::string_view word = paragraph.substr(pos, space - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // A word too wide on its own still gets a line and runs past the width, as words are not
        // split.
        if (!line.empty() && measure(candidate) > maxWidth) {
            out.push_back(std::move(line));
            line = std::string(word);
        } else {
            line = std::move(candidate);
        }
        // For "ab cd" the positions are 0, 3 and then 6, which is past the size of 5 and ends the
        // loop.
        pos = space + 1;
    }
    out.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const MeasureText& measure) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t newline = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        WrapParagraph(paragraph, maxWidth, measure, lines);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace gf::ui
