/*
 * Keeps copies of record texts in the preferences store, with the time of the copy in the key
 * itself. The order of the backups is therefore worked out from the key names, and no separate
 * list has to be kept in step. Storing a copy also prunes the oldest ones.
 */
#include "game/save/SavedRecordBackups.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

namespace glassfire {
namespace {

constexpr std::string_view kPrefix = "data_backup_";

// (seconds, n) of a backup key, n = 1 for the first of its second; nullopt for other keys.
std::optional<std::pair<long long, int>> BackupOrder(std::string_view key) {
    if (!key.starts_with(kPrefix)) return std::nullopt;
    key.remove_prefix(kPrefix.size());
    long long seconds = 0;
    int n = 1;
    const char* end = key.data() + key.size();
    auto [p, ec] = std::from_chars(key.data(), end, seconds);
    if (ec != std::errc()) return std::nullopt;
    if (p != end) {
        // After the seconds a key must end or go on with "_" and a number that runs to its end;
        // other keys are not counted as backups and so not deleted.
        if (*p != '_') return std::nullopt;
        auto [q, ec2] = std::from_chars(p + 1, end, n);
        if (ec2 != std::errc() || q != end) return std::nullopt;
    }
    return std::make_pair(seconds, n);
}

}  // namespace

std::vector<std::string> BackupKeys(const gf::Preferences& prefs) {
    std::vector<std::pair<std::pair<long long, int>, std::string>> found;
    for (const std::string& key : prefs.Keys())
        if (auto order = BackupOrder(key)) found.emplace_back(*order, key);
    // Sorts by the parsed numbers, since as text "_10" would come before "_2".
    std::sort(found.begin(), found.end());
    std::vector<std::string> keys;
    for (auto& [order, key] : found) keys.push_back(std::move(key));
    return keys;
}

std::string BackUpStoredText(gf::Preferences& prefs, const std::string& text) {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::string key = fmt::format("{}{}", kPrefix, seconds);
    for (int n = 2; prefs.HasKey(key); ++n) key = fmt::format("{}{}_{}", kPrefix, seconds, n);
    prefs.SetString(key, text);
    const std::vector<std::string> keys = BackupKeys(prefs);
    // Four keys with three kept: 0 + 3 < 4 drops the oldest, 1 + 3 < 4 ends the loop. Adding on
    // the left avoids an unsigned wrap with fewer than three keys.
    for (std::size_t i = 0; i + kKeptBackups < keys.size(); ++i) {
        gf::log::Info("saved record: dropping the old backup \"{}\" (the newest {} are kept)", keys[i], kKeptBackups);
        prefs.DeleteKey(keys[i]);
    }
    return key;
}

}  // namespace glassfire
