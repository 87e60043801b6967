#pragma once
// Floats as JSON numbers in their shortest form that reads back to the same
// single-precision value ("-7.8", not "-7.800000190734863"); -0 is written as 0.
#include <string>

namespace glassfire {

// Infinity and NaN are not JSON: they are written as 0, with a logged error naming `what`.
std::string FloatText(float value, const char* what = "a float");

}  // namespace glassfire
