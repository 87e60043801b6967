#pragma once
// Inside the automation driver: reading request parameters with clear errors, and the
// built-in commands that the command table starts with.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/JsonFwd.h"
#include "engine/platform/DriverCommands.h"

namespace gf::driver {

using CommandTable = std::unordered_map<std::string, DriverCommand>;

// Each throws DriverError naming the parameter when it is missing (and has no fallback)
// or of the wrong kind.
std::string StringParam(const Json& request, const char* key);
std::optional<std::string> OptionalString(const Json& request, const char* key);
int IntParam(const Json& request, const char* key, std::optional<int> fallback = std::nullopt);
double NumberParam(const Json& request, const char* key, std::optional<double> fallback = std::nullopt);
bool BoolParam(const Json& request, const char* key, bool fallback);

// Every op in the table, sorted.
std::vector<std::string> CommandNames();

// load, scene, time, find, log, quit, prefs, setpref, delpref, safearea.
void AddWorldCommands(CommandTable& table);
// get, set, call: fields and operations of objects, components and shared data assets.
void AddFieldCommands(CommandTable& table);

}  // namespace gf::driver
