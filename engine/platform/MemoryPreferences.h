#pragma once
// The preferences store held in memory only: the test double, and the values a
// FilePreferences keeps between its writes.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <variant>

#include "engine/platform/Preferences.h"

namespace gf {

// A stored value is an int or a string; the type it was set with is kept.
using PreferenceValue = std::variant<int, std::string>;
using PreferenceMap = std::map<std::string, PreferenceValue>;

class MemoryPreferences : public Preferences {
public:
    // A key that holds the other type reads as the default, with a warning (once per value).
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    // Sorted by name.
    std::vector<std::string> Keys() const override;
    void Flush() override {}
    std::string saveProblem() const override { return {}; }

    const PreferenceMap& values() const { return values_; }
    // Counts the changes made; setting a key to the value it holds is no change.
    std::uint64_t revision() const { return revision_; }

protected:
    // Replaces every value at once (a store reading its file).
    void ReplaceAll(PreferenceMap values);

private:
    void Store(const std::string& key, PreferenceValue value);
    void ReportWrongType(const std::string& key, const char* wanted) const;

    PreferenceMap values_;
    std::uint64_t revision_ = 0;
    // Keys whose wrong-type read was already reported; a game may read a key every frame.
    mutable std::set<std::string> reportedWrongType_;
};

}  // namespace gf
