#pragma once
// The automation driver's command table. Each layer adds its own commands
// (input adds "touch" and "key", the UI "pointer", rendering "screenshot").
// A command answers the JSON to merge into {"ok": true}; throw DriverError to answer
// {"ok": false, "error": "..."}.
#include <functional>
#include <stdexcept>
#include <string>

#include "engine/core/JsonFwd.h"

namespace gf {

class World;

struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

using DriverCommand = std::function<Json(World& world, const Json& request)>;

void RegisterDriverCommand(const std::string& op, DriverCommand command);
const DriverCommand* FindDriverCommand(const std::string& op);

}  // namespace gf
