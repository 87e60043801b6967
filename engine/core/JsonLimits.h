#pragma once
// Reading JSON that comes from outside (saved files, scene files, driver lines) without
// trusting its shape: nesting is bounded before the parser sees it, every error is an
// answer instead of an exception, and a value is shown in the log only as a short preview.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonFwd.h"

namespace gf {

// Deeper than any file we make (scenes reach about 20); deep enough to never matter.
inline constexpr int kMaxJsonDepth = 128;

// Nesting of arrays and objects in `text`, counted without parsing (strings skipped);
// stops counting once past `limit`.
int JsonNesting(std::string_view text, int limit = kMaxJsonDepth);

// Parses `text`; nullopt with the reason in `error` when it is not JSON, nests deeper
// than `maxDepth`, or holds a number out of the double range. Never throws.
std::optional<Json> ParseJson(std::string_view text, std::string& error, int maxDepth = kMaxJsonDepth);

// At most `limit` characters of the value as JSON text, "..." when cut; strings and
// containers are walked only as far as the preview needs, never deeply.
std::string JsonPreview(const Json& value, std::size_t limit = 80);

// A text for the log: at most `limit` bytes of it, "..." when cut.
std::string TextPreview(std::string_view text, std::size_t limit = 200);

}  // namespace gf
