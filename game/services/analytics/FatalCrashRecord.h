#pragma once
// What a run that dies leaves for the next one: on a fatal signal (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) or std::terminate, one JSON line appended to a file, written
// with async-signal-safe calls only; then the process dies as it would have.
//   {"kind":"fatal","name":"SIGSEGV","signal":11,"ts":<Unix ms>}
//   {"kind":"fatal","name":"terminate","what":"..."}   (what: the uncaught exception's text)
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace glassfire {

// Installs the handlers (once per process; a later call only changes the file).
void ArmFatalCrashRecord(const std::string& path);

// The records left in path, oldest first; the file is removed once read. Lines that are
// not JSON (a record cut short) are logged and skipped.
std::vector<gf::Json> TakeFatalCrashRecords(const std::string& path);

}  // namespace glassfire
