/*
 * Decides whether a text from outside may become the live saved record. Size, encoding and nesting
 * are judged on the raw text first, so ReadSavedRecord only sees input within those limits; the
 * values it returns are judged last. The first failing test ends the check, and the result carries
 * either a record or a problem, not both.
 */
#include "game/services/CloudRecordCheck.h"

#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "game/save/SavedRecordText.h"

namespace glassfire {
namespace {

// Deepest nesting of arrays and objects outside strings, counted before parsing so that a
// hostile text cannot make the parser recurse.
int NestingDepth(std::string_view text) {
    // Brackets inside strings do not count, so {"a":["[["]} gives 2.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash hides the next character, so an escaped quote does not end the string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') deepest = std::max(deepest, ++depth);
        else if (c == ']' || c == '}') --depth;
    }
    return deepest;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += (out.empty() ? "" : "; ") + line;
    return out;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        int follow = 0;
        std::uint32_t code = 0;
        if (c < 0x80) { ++i; continue; }
        // The lead byte gives the length and the top bits: E2 82 AC has follow 2 and starts at
        // 0x2, which grows to 0x82 and then 0x20AC.
        if ((c & 0xE0) == 0xC0) { follow = 1; code = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { follow = 2; code = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { follow = 3; code = c & 0x07; }
        else return false;
        // i + follow is the index of the last byte needed, so reaching size() already means a byte
        // is missing.
        if (i + std::size_t(follow) >= text.size()) return false;  // cut short
        for (int k = 1; k <= follow; ++k) {
            const auto f = static_cast<unsigned char>(text[i + std::size_t(k)]);
            if ((f & 0xC0) != 0x80) return false;
            code = (code << 6) | (f & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, and is refused.
        if (code < kSmallest[follow] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += std::size_t(follow) + 1;
    }
    return true;
}

CloudRecordCheck CheckCloudRecord(std::string_view text) {
    CloudRecordCheck out;
    if (text.size() > kMaxCloudRecordBytes) {
        out.problem = fmt::format("it is {} bytes, more than {}", text.size(), kMaxCloudRecordBytes);
        return out;
    }
    if (!IsValidUtf8(text)) {
        out.problem = "it is not valid UTF-8";
        return out;
    }
    if (NestingDepth(text) > kMaxCloudNesting) {
        out.problem = fmt::format("it nests deeper than {}", kMaxCloudNesting);
        return out;
    }
    SavedRecordRead read = ReadSavedRecord(text);
    // A record that was read with problems is refused too, rather than taken in part.
    if (!read.record || !read.problems.empty()) {
        out.problem = read.record ? "it does not read as a record: " + Joined(read.problems) : "it is not a record";
        return out;
    }
    const AllLevelInfo& r = *read.record;
    // The largest int32 is refused because the counter could not be raised once more without
    // overflow.
    if (r.saveVrNo < 0 || r.saveVrNo == std::numeric_limits<std::int32_t>::max())
        out.problem = fmt::format("its save counter {} is outside 0 to {}", r.saveVrNo, std::numeric_limits<std::int32_t>::max() - 1);
    else if (r.LevelsData.size() > std::size_t(kMaxCloudLevels))
        out.problem = fmt::format("it has {} levels, more than {}", r.LevelsData.size(), kMaxCloudLevels);
    else if (r.coins < 0)
        out.problem = fmt::format("its coins are {}", r.coins);
    else
        out.record = std::move(read.record);
    return out;
}

}  // namespace glassfire
