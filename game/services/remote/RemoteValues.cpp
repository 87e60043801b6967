/*
 * Turns remote values into one JSON object and back, for the fetched body and the kept file alike.
 * Reading checks the size first, then the outer object, then each wanted key by itself, so a bad
 * body fails whole while a bad member costs only that member.
 */
#include <fmt/format.h>

#include "engine/core/Json.h"
#include "game/services/remote/RemoteSource.h"

namespace glassfire {

RemoteValuesRead ReadRemoteValues(std::string_view body, const std::vector<std::string>& keys) {
    RemoteValuesRead read;
    if (body.size() > kMaxBodyBytes) {
        read.reason = fmt::format("{} bytes, over the {} allowed", body.size(), kMaxBodyBytes);
        return read;
    }
    const gf::Json j = gf::Json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        read.reason = "not a JSON object";
        return read;
    }
    for (const std::string& key : keys) {
        auto it = j.find(key);
        // A missing key is neither a value nor a problem, so ok with no values is a possible
        // result.
        if (it == j.end()) continue;
        if (!it->is_string()) {
            read.problems.push_back(fmt::format("\"{}\" is not a document text; skipped", key));
            continue;
        }
        read.values[key] = it->get<std::string>();
    }
    read.ok = true;
    return read;
}

std::string WriteRemoteValues(const RemoteValues& values) {
    gf::Json j = gf::Json::object();
    for (const auto& [key, text] : values) j[key] = text;
    // With the replace handler, invalid UTF-8 becomes U+FFFD; the library's default would throw.
    return j.dump(-1, ' ', false, gf::Json::error_handler_t::replace);
}

}  // namespace glassfire
