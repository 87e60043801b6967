/*
 * Creates a uniquely named folder under the system's temporary path, lists it, and deletes it with
 * its contents on destruction.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <stdexcept>

namespace gf::test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glassfire-test-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::vector<std::string> TempDir::Names(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with(prefix)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace gf::test
