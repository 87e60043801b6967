#pragma once
// Copies of stored record texts that could not be used as they were, kept under the
// preferences keys "data_backup_<unix seconds>" (and "_<n>" for a second one in the same
// second). Only the newest few are kept, so a record that keeps failing cannot pile up.
#include <string>
#include <vector>

namespace gf {
class Preferences;
}

namespace glassfire {

inline constexpr int kKeptBackups = 3;

// Stores `text` under a fresh backup key, drops all but the newest kKeptBackups; the key.
std::string BackUpStoredText(gf::Preferences& prefs, const std::string& text);

// The backup keys in the store, oldest first.
std::vector<std::string> BackupKeys(const gf::Preferences& prefs);

}  // namespace glassfire
