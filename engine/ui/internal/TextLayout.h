#pragma once
// Line breaking for labels: at newlines, and at spaces where a line would pass the width.
// A word wider than the width gets a line of its own. Widths are whatever unit the
// measure returns (pixels when drawing).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace gf::ui {

using MeasureText = std::function<float(std::string_view)>;

// maxWidth <= 0: no wrapping (newlines only).
std::vector<std::string> WrapLines(std::string_view text, float maxWidth, const MeasureText& measure);

}  // namespace gf::ui
