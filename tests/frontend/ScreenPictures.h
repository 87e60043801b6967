#pragma once
// What a thing covers in a screenshot of a driven windowed run: the pixels that change
// when it is hidden in the same frame.
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/frontend/SessionPicture.h"

namespace glassfire::test {

// The pixels a hidden thing covered: where the frame drawn without it differs.
inline std::vector<bool> Covered(const Picture& with, const Picture& without) {
    std::vector<bool> covered(with.rgba.size() / 4, false);
    if (with.rgba.size() != without.rgba.size()) return covered;
    for (std::size_t i = 0; i < covered.size(); ++i)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(with.rgba[i * 4 + c]) - int(without.rgba[i * 4 + c])) > 8) covered[i] = true;
    return covered;
}

// What `path` covers in the frame drawn now: shot with it, then without it, then it is shown again.
inline std::vector<bool> CoveredBy(Session& s, const std::string& path, const Picture& all, const std::string& file) {
    s.Ok({{"op", "set"}, {"path", path}, {"field", "active"}, {"value", false}});
    std::vector<bool> covered = Covered(all, Shot(s, file));
    s.Ok({{"op", "set"}, {"path", path}, {"field", "active"}, {"value", true}});
    return covered;
}

inline double Luminance(const Picture& p, std::size_t pixel) {
    const unsigned char* c = &p.rgba[pixel * 4];
    return 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
}

}  // namespace glassfire::test
