/*
 * Makes the shared materials and textures as files, and gives the glass colours and material names
 * that other pieces look up by bottle kind. WriteMaterials turns the recipe table and the glass
 * table into one JSON file per material; WriteTextures has the generators fill pixel buffers in
 * memory and then encodes them as PNG. The two sides meet only through file names: a recipe's
 * texture string has to match a name saved by WriteTextures. Neither reads the other's output, and
 * both report failure through their bool result.
 */
#include "Look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <random>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "Builders.h"

namespace levelgen {
namespace {

// Green, amber, clear blue, brown: the usual bottle glass.
constexpr glm::vec4 kGlass[kGlassKinds] = {
    {0.20f, 0.62f, 0.28f, 0.55f}, {0.86f, 0.55f, 0.12f, 0.55f}, {0.55f, 0.78f, 0.95f, 0.45f}, {0.45f, 0.25f, 0.10f, 0.6f}};

// One row of the table below, written out as a material file named after `name`. An empty
// `texture` also leaves `scale` unused.
struct MaterialRecipe {
    const char* name;
    glm::vec4 color;
    const char* texture;
    glm::vec2 scale;
    float smoothness;
    glm::vec4 emissive;
};

const MaterialRecipe kMaterials[] = {
    {"MatSand", {0.93f, 0.80f, 0.60f, 1}, "sand.png", {8, 8}, 0.05f, {0, 0, 0, 0}},
    {"MatWood", {0.80f, 0.58f, 0.38f, 1}, "wood.png", {1, 1}, 0.15f, {0, 0, 0, 0}},
    {"MatWoodDark", {0.55f, 0.36f, 0.22f, 1}, "wood.png", {1, 1}, 0.15f, {0, 0, 0, 0}},
    {"MatCrate", {0.85f, 0.66f, 0.42f, 1}, "crate.png", {1, 1}, 0.1f, {0, 0, 0, 0}},
    {"MatAdobe", {0.86f, 0.66f, 0.50f, 1}, "sand.png", {2, 2}, 0.05f, {0, 0, 0, 0}},
    {"MatRock", {0.62f, 0.48f, 0.38f, 1}, "", {1, 1}, 0.05f, {0, 0, 0, 0}},
    {"MatCactus", {0.30f, 0.52f, 0.25f, 1}, "", {1, 1}, 0.1f, {0, 0, 0, 0}},
    {"MatMuzzle", {1.0f, 0.85f, 0.4f, 1}, "", {1, 1}, 0.0f, {1.0f, 0.7f, 0.2f, 0}},
    {"MatCasing", {0.85f, 0.68f, 0.30f, 1}, "", {1, 1}, 0.9f, {0, 0, 0, 0}},
    {"MatMetal", {0.45f, 0.45f, 0.47f, 1}, "", {1, 1}, 0.6f, {0, 0, 0, 0}},
    {"MatRope", {0.62f, 0.48f, 0.31f, 1}, "", {1, 1}, 0.1f, {0, 0, 0, 0}},
    // The later sections' surroundings.
    {"MatCanyon", {0.78f, 0.40f, 0.26f, 1}, "sand.png", {3, 3}, 0.05f, {0, 0, 0, 0}},
    {"MatDust", {0.62f, 0.55f, 0.50f, 1}, "sand.png", {8, 8}, 0.05f, {0, 0, 0, 0}},
    {"MatGravel", {0.50f, 0.49f, 0.47f, 1}, "sand.png", {12, 12}, 0.05f, {0, 0, 0, 0}},
    {"MatPaint", {0.55f, 0.20f, 0.16f, 1}, "wood.png", {1, 1}, 0.2f, {0, 0, 0, 0}},
    {"MatLitWindow", {1.0f, 0.80f, 0.45f, 1}, "", {1, 1}, 0.0f, {1.0f, 0.72f, 0.35f, 0}},
    {"MatCave", {0.30f, 0.25f, 0.22f, 1}, "sand.png", {4, 4}, 0.05f, {0, 0, 0, 0}},
    {"MatRiver", {0.20f, 0.36f, 0.42f, 1}, "", {1, 1}, 0.9f, {0, 0, 0, 0}},
    {"MatGrass", {0.45f, 0.50f, 0.28f, 1}, "sand.png", {10, 10}, 0.05f, {0, 0, 0, 0}},
};

using Pixels = std::vector<std::uint8_t>;

// Writes one RGB pixel into a tightly packed buffer whose rows run from the top. Channels are
// clamped first, so generators may overshoot 1, and the added 0.5 rounds to nearest: 0.5 becomes
// 128. x and y are not checked against the buffer.
void Put(Pixels& px, int w, int x, int y, glm::vec3 c) {
    const std::size_t i = (std::size_t(y) * std::size_t(w) + std::size_t(x)) * 3;
    for (int k = 0; k < 3; ++k) px[i + std::size_t(k)] = std::uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255.0f + 0.5f);
}

// `px` must hold w * h * 3 bytes with no padding between rows, since the stride is passed as w *
// 3.
bool Save(const std::string& dir, const char* name, int w, int h, const Pixels& px) {
    const std::string path = dir + "/" + name;
    if (!stbi_write_png(path.c_str(), w, h, 3, px.data(), w * 3)) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// Fine grain with a few pebbles; seeded so the file does not change between runs.
Pixels Sand(int size) {
    Pixels px(std::size_t(size * size * 3));
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The outer sine repeats about every 18 rows; the inner one shifts its phase by up to
            // 3 radians along x, which bends the ripples.
            const float ripple = 0.04f * std::sin(float(y) * 0.35f + std::sin(float(x) * 0.05f) * 3.0f);
            // Ranges from about 0.86 to 1.04; Put cuts off what exceeds 1.
            const float v = 0.9f + 0.1f * u(rng) + ripple;
            Put(px, size, x, y, glm::vec3(v, v * 0.97f, v * 0.93f));
        }
    return px;
}

// Planks running along x with grain lines and a dark seam between planks.
Pixels Wood(int size) {
    Pixels px(std::size_t(size * size * 3));
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    // At size 256 this gives four planks of 64 rows. A size below 4 would make it 0 and the
    // divisions by it invalid.
    const int plank = size / 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const int row = y / plank;
            // Adding the row number to the phase makes the grain break at each seam instead of
            // running on from plank to plank.
            const float grain = 0.5f + 0.5f * std::sin(float(y) * 1.3f + std::sin(float(x) * 0.04f + float(row) * 2.0f) * 4.0f);
            float v = 0.78f + 0.14f * grain + 0.06f * u(rng);
            // The first two rows of each plank form the seam. Brightness is at most 0.98 before
            // this and about 0.44 after it.
            if (y % plank < 2) v *= 0.45f;
            Put(px, size, x, y, glm::vec3(v));
        }
    return px;
}

// Wood with a border and a cross brace.
Pixels Crate(int size) {
    Pixels px = Wood(size);
    // At size 256 the border is 25 pixels wide, and each brace covers the pixels less than 12 from
    // its diagonal.
    const int b = size / 10;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool border = x < b || y < b || x >= size - b || y >= size - b;
            const bool brace = std::abs(x - y) < b / 2 || std::abs(x + y - size) < b / 2;
            // One test for both, so pixels where border and brace overlap are darkened once, not
            // twice.
            if (border || brace) {
                const std::size_t i = (std::size_t(y) * std::size_t(size) + std::size_t(x)) * 3;
                for (int k = 0; k < 3; ++k) px[i + std::size_t(k)] = std::uint8_t(px[i + std::size_t(k)] * 0.7f);
            }
        }
    return px;
}

// White shapes on a clear background for the UI (tinted by the image colour); edges are
// smoothed by 4 x 4 samples per pixel. `inside(x, y)` takes pixels from the centre, y up.
template <class Inside>
bool SaveMask(const std::string& dir, const char* name, int size, Inside inside) {
    // Every byte starts at 255 and only alpha is overwritten below, so even fully clear pixels
    // stay white and smoothed edges get no dark fringe.
    std::vector<std::uint8_t> px(std::size_t(size * size * 4), 255);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(float(x) + (float(sx) + 0.5f) / 4.0f - float(size) * 0.5f,
                                   float(size) * 0.5f - float(y) - (float(sy) + 0.5f) / 4.0f);
            // All 16 samples inside give 255, 8 give 127, none gives 0.
            px[(std::size_t(y) * std::size_t(size) + std::size_t(x)) * 4 + 3] = std::uint8_t(hits * 255 / 16);
        }
    const std::string path = dir + "/" + name;
    if (!stbi_write_png(path.c_str(), size, size, 4, px.data(), size * 4)) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("wrote %s\n", path.c_str());
    return true;
}

// A five-pointed star, point up: outer radius r, inner 0.45 r (even-odd polygon test).
bool InStar(float x, float y, float r) {
    glm::vec2 v[10];
    for (int i = 0; i < 10; ++i) {
        // Corners are 36 degrees apart starting straight up, so even ones are the points and odd
        // ones the notches.
        const float a = 3.14159265f * 0.5f + float(i) * 3.14159265f / 5.0f;
        const float len = i % 2 ? 0.45f * r : r;
        v[i] = {len * std::cos(a), len * std::sin(a)};
    }
    bool in = false;
    // Counts the edges crossed by a ray running right from the point; an odd count means inside.
    // The first condition also rules out horizontal edges, so the division never has a zero
    // divisor.
    for (int i = 0, j = 9; i < 10; j = i++)
        if ((v[i].y > y) != (v[j].y > y) && x < (v[j].x - v[i].x) * (y - v[i].y) / (v[j].y - v[i].y) + v[i].x) in = !in;
    return in;
}

}  // namespace

// Clamps out-of-range kinds, while GlassMaterial uses the number as given; only 0 to kGlassKinds -
// 1 have a material file, so callers reduce the kind first.
glm::vec4 GlassColor(int kind) { return kGlass[std::clamp(kind, 0, kGlassKinds - 1)]; }
std::string GlassMaterial(int kind) { return "MatGlass" + std::to_string(kind); }

// A failed write does not stop the rest: each file is still attempted, and the result is true only
// if all succeeded.
bool WriteMaterials(const std::string& assetDir) {
    bool ok = true;
    for (const MaterialRecipe& m : kMaterials) {
        J fields = {{"color", Vec(m.color)}, {"smoothness", m.smoothness}};
        if (*m.texture) {
            fields["texture"] = m.texture;
            fields["textureScale"] = Vec(m.scale);
        }
        if (m.emissive != glm::vec4(0.0f)) fields["emissive"] = Vec(m.emissive);
        ok &= WriteJson(assetDir + "/data/" + m.name + ".json", {{"type", "Material"}, {"fields", fields}});
    }
    for (int k = 0; k < kGlassKinds; ++k)
        ok &= WriteJson(assetDir + "/data/" + GlassMaterial(k) + ".json",
                        {{"type", "Material"}, {"fields", {{"color", Vec(GlassColor(k))}, {"glass", true}, {"smoothness", 0.95f}}}});
    return ok;
}

bool WriteTextures(const std::string& assetDir) {
    const std::string dir = assetDir + "/textures";
    // The PNG writer does not create folders, so both must exist before the first save.
    std::filesystem::create_directories(dir);
    std::filesystem::create_directories(dir + "/ui");
    const float ringOuter = 62.0f, ringInner = 46.0f;
    // The && chain stops at the first failure, leaving later textures unwritten. In the 128 pixel
    // masks a radius of 62 keeps 2 pixels clear of the edge; the star's y + 4 moves it down 4
    // pixels, so it spans about 58 above the centre to 54 below.
    return Save(dir, "sand.png", 256, 256, Sand(256)) && Save(dir, "wood.png", 256, 256, Wood(256)) &&
           Save(dir, "crate.png", 256, 256, Crate(256)) &&
           SaveMask(dir, "ui/ring.png", 128, [&](float x, float y) {
               const float len = std::sqrt(x * x + y * y);
               return len <= ringOuter && len >= ringInner;
           }) &&
           SaveMask(dir, "ui/star.png", 128, [](float x, float y) { return InStar(x, y + 4.0f, 62.0f); });
}

}  // namespace levelgen
