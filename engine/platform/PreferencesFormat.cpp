/*
 * Turns the text of a preferences file into a typed map and back. Decoding checks the document's
 * shape first and reads the sections afterwards, so a broken result carries no values, while a
 * single bad entry costs only itself. Encoding sorts each value into the section of its type,
 * which is how the type is known again on the next read.
 */
#include "engine/platform/internal/PreferencesFormat.h"

#include <climits>

#include "engine/core/Json.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace gf {
namespace {

constexpr int kFormat = 1;

// Unsigned values are compared as unsigned first: 18446744073709551615 read as int64 would turn
// into -1 and pass the range check. Floating-point numbers are refused, even 1.0.
bool FitsInt(const Json& value) {
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(INT_MAX);
    if (!value.is_number_integer()) return false;
    const std::int64_t n = value.get<std::int64_t>();
    return n >= INT_MIN && n <= INT_MAX;
}

void ReadInts(const Json& section, const std::string& label, PreferenceMap& out) {
    for (const auto& [key, value] : section.items()) {
        if (!FitsInt(value)) {
            log::Warn("{}: \"{}\" in \"ints\" is not an int ({}); dropped, it reads as the default", label,
                      TextPreview(key), JsonPreview(value));
            continue;
        }
        out.emplace(key, value.get<int>());
    }
}

void ReadStrings(const Json& section, const std::string& label, PreferenceMap& out) {
    for (const auto& [key, value] : section.items()) {
        if (!value.is_string()) {
            log::Warn("{}: \"{}\" in \"strings\" is not a string ({}); dropped, it reads as the default",
                      label, TextPreview(key), JsonPreview(value));
            continue;
        }
        // emplace never overwrites, so a key already read from "ints" stays as it is.
        if (!out.emplace(key, value.get<std::string>()).second)
            log::Warn("{}: \"{}\" is both an int and a string; keeping the int", label, TextPreview(key));
    }
}

}  // namespace

DecodedPreferences DecodePreferences(const std::string& text, const std::string& label) {
    std::string error;
    const std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed) return {{}, "not valid JSON: " + error};
    const Json& doc = *parsed;
    if (!doc.is_object()) return {{}, "not a JSON object"};
    for (const auto& [name, value] : doc.items()) {
        if (name == "format") {
            if (value != kFormat) return {{}, fmt::format("unknown format {}", JsonPreview(value))};
        } else if (name == "ints" || name == "strings") {
            if (!value.is_object()) return {{}, fmt::format("\"{}\" is not an object", name)};
        } else {
            log::Warn("{}: ignoring unknown entry \"{}\"", label, TextPreview(name));
        }
    }
    DecodedPreferences decoded;
    // Ints must be read before strings, since ReadStrings settles a key found in both by keeping
    // what is already in the map.
    if (auto it = doc.find("ints"); it != doc.end()) ReadInts(*it, label, decoded.values);
    if (auto it = doc.find("strings"); it != doc.end()) ReadStrings(*it, label, decoded.values);
    return decoded;
}

std::string EncodePreferences(const PreferenceMap& values) {
    // Starts as an object, not a default null: with no ints stored, null would be written, and
    // DecodePreferences rejects a section that is not an object.
    Json ints = Json::object();
    Json strings = Json::object();
    for (const auto& [key, value] : values) {
        if (const int* n = std::get_if<int>(&value))
            ints[key] = *n;
        else
            strings[key] = std::get<std::string>(value);
    }
    const Json doc = {{"format", kFormat}, {"ints", std::move(ints)}, {"strings", std::move(strings)}};
    try {
        return doc.dump(2) + "\n";
    } catch (const Json::type_error&) {
        // Only bytes that are not UTF-8 make the dump fail; the file keeps the rest.
        log::Warn("a preference key or string is not valid UTF-8; its invalid bytes are stored as U+FFFD");
        // The space and false are dump's defaults, so this differs from the first attempt only in
        // how it treats invalid bytes.
        return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    }
}

}  // namespace gf
