#pragma once
// One remote document: four lists of key-value entries, every value a string, converted
// when applied. Document text (as the remote service keeps it):
//   {"StringProperties":[{"_KeyString":"k","_stringValue":"v"}], "IntProperties":[{"_KeyString":"k","_intValue":"3"}],
//    "FloatProperties":[{"_KeyString":"k","_floatValue":"0.5"}], "BoolProperties":[{"_KeyString":"k","_boolValue":"true"}]}
// Lists a document does not use may be missing or empty.
//
// The text comes from outside, so reading is bounded: at most kMaxDocumentBytes of
// text and kMaxEntries entries a list; an entry whose key or value is not a string is
// skipped with a warning, the rest of the document still counts.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glassfire {

struct StringProperty {
    std::string _KeyString;
    std::string _stringValue;
};
struct IntProperty {
    std::string _KeyString;
    std::string _intValue;
};
struct FloatProperty {
    std::string _KeyString;
    std::string _floatValue;
};
struct boolProperty {
    std::string _KeyString;
    std::string _boolValue;
};

struct RemoteProperty {
    std::vector<StringProperty> StringProperties;
    std::vector<IntProperty> IntProperties;
    std::vector<FloatProperty> FloatProperties;
    std::vector<boolProperty> BoolProperties;
};

inline constexpr std::size_t kMaxDocumentBytes = 64 * 1024;
inline constexpr std::size_t kMaxEntries = 256;

struct RemotePropertyRead {
    std::optional<RemoteProperty> document;  // nullopt: the text is unusable as a whole
    std::vector<std::string> problems;       // what was refused or skipped, for the log
};

RemotePropertyRead ReadRemoteProperty(std::string_view text);

}  // namespace glassfire
