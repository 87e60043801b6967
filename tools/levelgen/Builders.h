#pragma once
// levelgen writes with the shared scene-file and UI builders, under their short names.
#include "tools/common/UiJson.h"

namespace levelgen {
using namespace toolkit;
}  // namespace levelgen
