#pragma once
// The JSON types by name, for headers that only pass them around; engine/core/Json.h
// brings the library itself (it is heavy to compile).
#include <nlohmann/json_fwd.hpp>

namespace gf {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

}  // namespace gf
