#include "engine/ui/internal/ImageMesh.h"

#include <algorithm>
#include <cmath>

namespace gf::ui {
namespace {

MeshVertex At(const Rect& rect, const glm::vec2& uv) { return {rect.min + uv * rect.size, uv}; }

void AppendQuad(std::vector<MeshVertex>& out, const Rect& rect, const glm::vec2& uvMin, const glm::vec2& uvMax) {
    const MeshVertex a = At(rect, uvMin), b = At(rect, {uvMin.x, uvMax.y}), c = At(rect, uvMax),
                     d = At(rect, {uvMax.x, uvMin.y});
    out.insert(out.end(), {a, d, c, a, c, b});  // counter-clockwise
}

// The point where a ray from the centre at this angle leaves the square [-1, 1]², as uv.
glm::vec2 SquareEdgeUv(float degrees) {
    const float r = glm::radians(degrees);
    const glm::vec2 d(std::cos(r), std::sin(r));
    return (d / std::max(std::abs(d.x), std::abs(d.y))) * 0.5f + 0.5f;
}

// Nine quads: the corners at their own size, the edges stretched along, the middle both ways.
// A rectangle smaller than two borders shrinks the borders to fit.
void AppendSliced(std::vector<MeshVertex>& out, const Rect& rect, float border, float fraction) {
    border = std::clamp(border, 0.0f, 0.5f * std::min(rect.size.x, rect.size.y));
    fraction = std::clamp(fraction, 0.0f, 0.5f);
    const float xs[4] = {rect.min.x, rect.min.x + border, rect.min.x + rect.size.x - border, rect.min.x + rect.size.x};
    const float ys[4] = {rect.min.y, rect.min.y + border, rect.min.y + rect.size.y - border, rect.min.y + rect.size.y};
    const float uvs[4] = {0.0f, fraction, 1.0f - fraction, 1.0f};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            const MeshVertex a{{xs[i], ys[j]}, {uvs[i], uvs[j]}}, b{{xs[i], ys[j + 1]}, {uvs[i], uvs[j + 1]}},
                c{{xs[i + 1], ys[j + 1]}, {uvs[i + 1], uvs[j + 1]}}, d{{xs[i + 1], ys[j]}, {uvs[i + 1], uvs[j]}};
            out.insert(out.end(), {a, d, c, a, c, b});
        }
}

}  // namespace

std::vector<MeshVertex> RadialFillTriangles(const Rect& rect, int origin, bool clockwise, float amount) {
    std::vector<MeshVertex> out;
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return out;
    // Bottom, right, top, left, as angles from the centre.
    static constexpr float kOriginAngle[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
    const float start = kOriginAngle[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;

    // The outline from the start to the end of the sweep, through the corners on the way.
    std::vector<float> angles{start};
    float corner = clockwise ? 45.0f + 90.0f * (std::ceil((start - 45.0f) / 90.0f) - 1.0f)
                             : 45.0f + 90.0f * (std::floor((start - 45.0f) / 90.0f) + 1.0f);
    while ((corner - start) * dir < sweep) {
        angles.push_back(corner);
        corner += 90.0f * dir;
    }
    angles.push_back(start + sweep * dir);

    const MeshVertex centre = At(rect, glm::vec2(0.5f));
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        // Wound counter-clockwise whichever way the sweep runs.
        MeshVertex a = At(rect, SquareEdgeUv(angles[i])), b = At(rect, SquareEdgeUv(angles[i + 1]));
        if (clockwise) std::swap(a, b);
        out.insert(out.end(), {centre, a, b});
    }
    return out;
}

std::vector<MeshVertex> ImageTriangles(const Image& image, const Rect& rect) {
    std::vector<MeshVertex> out;
    if (image.type == ImageType::Simple) {
        AppendQuad(out, rect, glm::vec2(0.0f), glm::vec2(1.0f));
        return out;
    }
    if (image.type == ImageType::Sliced) {
        AppendSliced(out, rect, image.sliceBorder, image.sliceFraction);
        return out;
    }
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f) return out;
    switch (image.fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
            glm::vec2 lo(0.0f), hi(1.0f);
            if (image.fillOrigin == 1) lo[axis] = 1.0f - amount;
            else hi[axis] = amount;
            AppendQuad(out, rect, lo, hi);
            return out;
        }
        case FillMethod::Radial360:
            return RadialFillTriangles(rect, image.fillOrigin, image.fillClockwise, amount);
    }
    return out;
}

}  // namespace gf::ui
