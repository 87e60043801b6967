/*
 * Keeps the values in one sorted map and gives each real change a new revision number, which
 * FilePreferences compares with the revision it last saved. Both setters go through Store, while a
 * getter that meets the other type falls back to the caller's default.
 */
#include "engine/platform/MemoryPreferences.h"

#include "engine/core/Log.h"

namespace gf {

int MemoryPreferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    ReportWrongType(key, "an int");
    return defaultValue;
}

std::string MemoryPreferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    ReportWrongType(key, "a string");
    return defaultValue;
}

void MemoryPreferences::SetInt(const std::string& key, int value) { Store(key, value); }

void MemoryPreferences::SetString(const std::string& key, const std::string& value) { Store(key, value); }

bool MemoryPreferences::HasKey(const std::string& key) const { return values_.contains(key); }

void MemoryPreferences::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves the revision alone, so it causes no file write.
    if (values_.erase(key) == 0) return;
    reportedWrongType_.erase(key);
    ++revision_;
}

std::vector<std::string> MemoryPreferences::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

void MemoryPreferences::ReplaceAll(PreferenceMap values) {
    values_ = std::move(values);
    reportedWrongType_.clear();
    // Goes up even for an empty map; the FilePreferences constructor therefore takes its saved
    // revision after this call.
    ++revision_;
}

void MemoryPreferences::Store(const std::string& key, PreferenceValue value) {
    // Passed as an lvalue, so value is still intact for the comparison and the move below.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // Variants compare by type too: int 1 over the string "1" is a change.
        if (it->second == value) return;
        it->second = std::move(value);
    }
    reportedWrongType_.erase(key);
    ++revision_;
}

void MemoryPreferences::ReportWrongType(const std::string& key, const char* wanted) const {
    if (!reportedWrongType_.insert(key).second) return;
    log::Warn("preference \"{}\" is read as {} but holds {}; using the default", key, wanted,
              std::holds_alternative<int>(values_.at(key)) ? "an int" : "a string");
}

}  // namespace gf
