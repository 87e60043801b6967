/*
 * Keeps outside JSON from costing too much to parse or to log. ParseJson first measures nesting
 * with a plain scan, so the parser never runs on text that is too deep, then turns parser
 * exceptions into an error text. Previewer appends a value to a buffer and stops once that passes
 * its limit.
 */
#include "engine/core/JsonLimits.h"

#include <fmt/format.h>

#include "engine/core/Json.h"

namespace gf {

// Bracket kinds are not matched against each other, so malformed text gets a number too and is
// left for the parser to reject.
int JsonNesting(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // With limit 2, "[[[[" returns 3 at the third bracket; the rest is not scanned.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The depth check above keeps stray closers from going below zero and hiding later
            // nesting.
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> ParseJson(std::string_view text, std::string& error, int maxDepth) {
    if (JsonNesting(text, maxDepth) > maxDepth) {
        error = fmt::format("nested deeper than {} levels", maxDepth);
        return std::nullopt;
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& e) {
        // A parse error quotes the text it stopped at, which may be huge.
        error = TextPreview(e.what());
        return std::nullopt;
    }
}

namespace {

constexpr int kPreviewDepth = 4;

class Previewer {
public:
    explicit Previewer(std::size_t limit) : limit_(limit) {}

    void Value(const Json& v, int depth) {
        if (full()) return;
        if (v.is_string()) {
            // The cut may split a UTF-8 character, so the dump replaces bad bytes instead of
            // throwing. The added quotes take a cut string past the limit, so Result still marks
            // it with dots.
            const std::string& s = v.get_ref<const std::string&>();
            // Only the start of a long string is escaped for the preview.
            Put(Json(s.substr(0, limit_)).dump(-1, ' ', false, Json::error_handler_t::replace));
        } else if (v.is_array() || v.is_object()) {
            const bool object = v.is_object();
            Put(object ? "{" : "[");
            // A non-empty container at depth 4 shows only dots, which also bounds the recursion.
            if (depth >= kPreviewDepth && !v.empty()) {
                Put("...");
            } else {
                bool first = true;
                for (auto it = v.begin(); it != v.end() && !full(); ++it, first = false) {
                    if (!first) Put(",");
                    if (object) Put(Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace) + ":");
                    Value(*it, depth + 1);
                }
            }
            Put(object ? "}" : "]");
        } else {
            Put(v.dump());
        }
    }

    std::string Result() {
        if (out_.size() <= limit_) return out_;
        return out_.substr(0, limit_) + "...";
    }

private:
    // Strictly greater, so text of exactly the limit is shown whole.
    bool full() const { return out_.size() > limit_; }
    void Put(const std::string& s) {
        if (!full()) out_ += s;
    }

    std::size_t limit_;
    std::string out_;
};

}  // namespace

std::string JsonPreview(const Json& value, std::size_t limit) {
    Previewer p(limit);
    p.Value(value, 0);
    return p.Result();
}

std::string TextPreview(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    return std::string(text.substr(0, limit)) + "...";
}

}  // namespace gf
