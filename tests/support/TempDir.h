#pragma once
// A fresh temporary folder per test, removed afterwards.
#include <string>
#include <vector>

namespace gf::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    // Names of the entries whose name starts with `prefix`, sorted.
    std::vector<std::string> Names(const std::string& prefix = "") const;

private:
    std::string path_;
};

}  // namespace gf::test
