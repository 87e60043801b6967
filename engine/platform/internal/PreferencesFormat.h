#pragma once
// The preferences file: one JSON object, ints and strings in their own sections so the
// type each key was set with survives a restart.
//   {
//     "format": 1,
//     "ints": {"coins": 500, "initialize": 1},
//     "strings": {"data": "{\"levels\":[...]}"}
//   }
// Both sections may be missing (an empty store). An entry of the wrong type (a string in
// "ints", a number out of the int range) is dropped with a warning; a file that is not
// such an object at all is broken as a whole.
#include <string>

#include "engine/platform/MemoryPreferences.h"

namespace gf {

struct DecodedPreferences {
    PreferenceMap values;
    std::string broken;  // why the file cannot be used; empty when it decoded
};

// `label` names the file in warnings.
DecodedPreferences DecodePreferences(const std::string& text, const std::string& label);
std::string EncodePreferences(const PreferenceMap& values);

}  // namespace gf
