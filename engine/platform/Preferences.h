#pragma once
// The persistent preferences store of integers and strings, by key.
// FilePreferences keeps one file in the data directory; MemoryPreferences is the test double.
#include <memory>
#include <string>
#include <vector>

namespace gf {

class Preferences {
public:
    virtual ~Preferences() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual std::vector<std::string> Keys() const = 0;
    // Writes pending changes now (the world calls it once per frame; cheap when clean).
    virtual void Flush() = 0;
    // Why changes are not reaching the disk (the last write failed, or saving is off for
    // this run); empty while everything set so far is saved or on its way.
    virtual std::string saveProblem() const = 0;

    // The store the game uses (set at start-up; a MemoryPreferences until then).
    static Preferences& Instance();
    static void SetInstance(std::unique_ptr<Preferences> store);
};

}  // namespace gf
