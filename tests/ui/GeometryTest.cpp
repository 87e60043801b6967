#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui/internal/ImageMesh.h"
#include "engine/ui/internal/TextLayout.h"

namespace gf::test {
namespace {

float Area(const std::vector<ui::MeshVertex>& triangles) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
        area += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));  // positive when counter-clockwise
    }
    return area;
}

TEST(ImageMesh, FillsCoverTheirShareOfTheRectangle) {
    const Rect rect{{-100, -50}, {200, 100}};
    for (const FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360})
        for (const float amount : {0.0f, 0.1f, 0.25f, 0.5f, 0.6f, 0.75f, 0.99f, 1.0f})
            for (const int origin : {0, 1, 2, 3})
                for (const bool clockwise : {true, false}) {
                    // A radial fill goes by angle: its area is its share at whole quarters only.
                    if (method == FillMethod::Radial360 && std::fmod(amount * 4.0f, 1.0f) != 0.0f) continue;
                    Image image;
                    image.type = ImageType::Filled;
                    image.fillMethod = method;
                    image.fillAmount = amount;
                    image.fillOrigin = method == FillMethod::Radial360 ? origin : origin % 2;
                    image.fillClockwise = clockwise;
                    EXPECT_NEAR(Area(ui::ImageTriangles(image, rect)), amount * 20000.0f, 1e-2f)
                        << "method " << int(method) << " amount " << amount << " origin " << origin;
                }
}

TEST(ImageMesh, RadialFillSweepsFromItsOrigin) {
    const Rect square{{0, 0}, {100, 100}};
    // A quarter clockwise from the top covers the top-right quadrant; counter-clockwise the top-left.
    const struct {
        bool clockwise;
        glm::vec2 quadrantMin;
    } cases[] = {{true, {50, 50}}, {false, {0, 50}}};
    for (const auto& c : cases) {
        for (const ui::MeshVertex& v : ui::RadialFillTriangles(square, 2, c.clockwise, 0.25f)) {
            EXPECT_GE(v.position.x, c.quadrantMin.x - 1e-3f);
            EXPECT_LE(v.position.x, c.quadrantMin.x + 50 + 1e-3f);
            EXPECT_GE(v.position.y, c.quadrantMin.y - 1e-3f);
            EXPECT_LT(glm::length(v.uv - v.position / 100.0f), 1e-5f);
        }
    }
    // 0.6 clockwise from the top ends 216 degrees round, at -126 degrees, and covers
    // nothing beyond.
    float furthest = 0.0f;
    for (const ui::MeshVertex& v : ui::RadialFillTriangles(square, 2, true, 0.6f)) {
        const glm::vec2 d = v.position - glm::vec2(50);
        if (glm::length(d) < 1e-3f) continue;
        float turned = 90.0f - glm::degrees(std::atan2(d.y, d.x));  // clockwise from the top
        if (turned < -1e-3f) turned += 360.0f;
        furthest = std::max(furthest, turned);
    }
    EXPECT_NEAR(furthest, 216.0f, 1e-2f);

    // Horizontal from the right keeps the right-hand part.
    Image bar;
    bar.type = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillOrigin = 1;
    bar.fillAmount = 0.3f;
    for (const ui::MeshVertex& v : ui::ImageTriangles(bar, square)) EXPECT_GE(v.position.x, 70.0f - 1e-3f);
}

TEST(ImageMesh, SlicedKeepsItsEdgesAtTheirSizeAndCoversTheRectangle) {
    // The picture's outer quarter is drawn 20 units wide at any size; a rectangle narrower
    // than two borders shrinks them to half its smaller side.
    const struct {
        Rect rect;
        float edge;  // units of the drawn border
    } cases[] = {{{{0, 0}, {300, 100}}, 20.0f}, {{{-50, -10}, {40, 100}}, 20.0f}, {{{0, 0}, {30, 30}}, 15.0f}};
    for (const auto& c : cases) {
        Image panel;
        panel.type = ImageType::Sliced;
        panel.sliceBorder = 20.0f;
        panel.sliceFraction = 0.25f;
        const std::vector<ui::MeshVertex> mesh = ui::ImageTriangles(panel, c.rect);
        EXPECT_NEAR(Area(mesh), c.rect.size.x * c.rect.size.y, 1e-2f);
        for (const ui::MeshVertex& v : mesh) {
            const glm::vec2 local = v.position - c.rect.min;
            for (int axis = 0; axis < 2; ++axis) {
                // Where the picture's edge band ends, the drawn border ends.
                if (std::fabs(v.uv[axis] - 0.25f) < 1e-5f) {
                    EXPECT_NEAR(local[axis], c.edge, 1e-3f);
                }
                if (std::fabs(v.uv[axis] - 0.75f) < 1e-5f) {
                    EXPECT_NEAR(local[axis], c.rect.size[axis] - c.edge, 1e-3f);
                }
            }
        }
    }
}

TEST(TextLayout, BreaksAtSpacesAndNewlines) {
    const ui::MeasureText oneUnitPerChar = [](std::string_view s) { return float(s.size()); };
    const struct {
        const char* text;
        float width;
        std::vector<std::string> lines;
    } cases[] = {
        {"the quick brown fox", 10, {"the quick", "brown fox"}},
        {"the quick brown fox", 0, {"the quick brown fox"}},
        {"fits", 10, {"fits"}},
        {"a\nb c", 10, {"a", "b c"}},
        {"tiny extraordinarily long", 6, {"tiny", "extraordinarily", "long"}},
        {"", 10, {""}},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::WrapLines(c.text, c.width, oneUnitPerChar), c.lines) << c.text;
}

}  // namespace
}  // namespace gf::test
