/*
 * Paints the panel, button and bar backgrounds, the icons and the scope view, and writes them
 * through Paint. The backgrounds and icons are white or grey, so a tint supplies their colour.
 * Shapes are given as signed distances, which Cover turns into alpha at the picture's own
 * resolution. WriteStyleSprites runs through the icon table, so an entry added there gets its own
 * file. A failed write is remembered while the remaining pictures are still painted.
 */
#include "StyleSprites.h"

#include <cmath>
#include <functional>
#include <map>

#include "Picture.h"
#include "Shapes.h"
#include "tools/common/UiJson.h"

namespace frontgen {
namespace {

using namespace shape;
using toolkit::kStyleSpriteSize;

constexpr float kStylePixels = float(kStyleSpriteSize);
constexpr int kIconSize = 64;  // pixels
constexpr int kScopeSize = 512;

// A rounded body inset by `margin` pixels for its shadow, with a border of `border` pixels
// at `borderShade` of the tint and a face from `top` to `bottom` shade; `lip` pixels at its
// foot shaded darker give a button its thickness. White, so the image colour tints it.
glm::vec4 StyleAt(glm::vec2 p, float margin, float radius, float border, float top, float bottom, float lip, float borderShade) {
    const float px = 1.0f / kStylePixels;
    const glm::vec2 c = p - glm::vec2(0.5f);
    // The margin must be above zero, since the shadow's falloff below divides by it, and small
    // enough to leave half positive.
    const glm::vec2 half(0.5f - margin * px);
    // The body sits one pixel above the centre and its shadow two below. With the panel's margin
    // of 6, that leaves 5 pixels above the body and 7 below for the shadow to show in.
    const float body = RoundedBox(c - glm::vec2(0.0f, 1.0f * px), half, radius * px);
    // The soft shadow: the body dropped 3 pixels and blurred over the margin.
    const float shadowDistance = RoundedBox(c + glm::vec2(0.0f, 2.0f * px), half, radius * px);
    const float shadow = 0.4f * std::clamp(1.0f - shadowDistance / (margin * px), 0.0f, 1.0f);
    // Squaring softens the falloff: alpha is 0.16 at the shadow's edge and 0.04 halfway across the
    // margin.
    glm::vec4 colour(0.0f, 0.0f, 0.0f, shadow * shadow);
    const float inside = Cover(body, kStylePixels);
    if (inside <= 0.0f) return colour;
    const float height = std::clamp((c.y + half.y) / (2.0f * half.y), 0.0f, 1.0f);  // 0 at the foot
    float shade = glm::mix(bottom, top, height);
    // The body's foot is one pixel up, hence the extra 1. A button's lip of 4 pixels loses its
    // lowest 2 to the border, which leaves 2 in view.
    if (c.y + half.y < (lip + 1.0f) * px) shade *= 0.72f;
    // Set last, so the border keeps one even shade over both the face and the lip.
    if (body > -border * px) shade = borderShade;
    // Coverage serves as the body's alpha, so its smoothed edge blends into the shadow instead of
    // into clear pixels.
    return Over(glm::vec4(glm::vec3(shade), inside), colour);
}

// A stat bar's fill: a capsule lit from above, white so the image colour tints it.
constexpr glm::ivec2 kBarSize{192, 16};  // pixels, about the bar's own shape

glm::vec4 BarAt(glm::vec2 p) {
    const glm::vec2 size(kBarSize);
    const glm::vec2 c = (p - glm::vec2(0.5f)) * size;  // pixels from the middle
    const float half = size.y * 0.5f - 1.0f;
    // Both axes are divided by the width, so that one unit is the same length each way and Cover
    // can blur by one pixel. The radius equals half the height, 7 pixels, which makes the ends
    // half circles.
    const float inside = Cover(RoundedBox(c / size.x, {0.5f - 1.0f / size.x, half / size.x}, half / size.x), size.x);
    const float height = std::clamp(c.y / half * 0.5f + 0.5f, 0.0f, 1.0f);  // 0 at the foot
    // The highlight band comes out pure white: at its lower edge the sum is already 0.89 + 0.12 =
    // 1.01, and the cap below trims it to 1.
    const float shade = glm::mix(0.72f, 1.0f, height) + (height > 0.62f && height < 0.8f ? 0.12f : 0.0f);
    return glm::vec4(glm::vec3(std::min(shade, 1.0f)), inside);
}

// Icons in a unit square centred on the origin, as signed distances.
using IconShape = std::function<float(glm::vec2)>;

float Cut(float a, float b) { return std::fmax(a, -b); }

// A band reaching w to either side of the circle: r 0.33 and w 0.055 cover radii 0.275 to 0.385.
float Ring(glm::vec2 p, float r, float w) { return std::fabs(glm::length(p) - r) - w; }

const std::map<std::string, IconShape>& IconShapes() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid. The key picks the icon's file name.
    static const std::map<std::string, IconShape> shapes = {
        {"coin",
         [](glm::vec2 p) {
             // The groove and the centre mark are holes, so whatever lies behind the icon shows
             // through them.
             return Cut(Cut(Circle(p, 0.42f), Ring(p, 0.32f, 0.03f)), RoundedBox(p, {0.05f, 0.16f}, 0.02f));
         }},
        {"star", [](glm::vec2 p) { return Star(p - glm::vec2(0.0f, -0.03f), 0.46f); }},
        {"pause",
         [](glm::vec2 p) {
             return std::fmin(RoundedBox(p - glm::vec2(-0.16f, 0.0f), {0.09f, 0.34f}, 0.04f),
                              RoundedBox(p - glm::vec2(0.16f, 0.0f), {0.09f, 0.34f}, 0.04f));
         }},
        {"scope",
         [](glm::vec2 p) {
             float d = Ring(p, 0.33f, 0.055f);
             // The hairs' round ends begin 0.07 from the centre and the dot ends at 0.045, which
             // keeps a gap between them. Outwards they run past the ring.
             d = std::fmin(d, Segment(p, {0.0f, 0.1f}, {0.0f, 0.44f}, 0.03f));
             d = std::fmin(d, Segment(p, {0.0f, -0.1f}, {0.0f, -0.44f}, 0.03f));
             d = std::fmin(d, Segment(p, {0.1f, 0.0f}, {0.44f, 0.0f}, 0.03f));
             d = std::fmin(d, Segment(p, {-0.1f, 0.0f}, {-0.44f, 0.0f}, 0.03f));
             return std::fmin(d, Circle(p, 0.045f));
         }},
        {"fire",
         [](glm::vec2 p) {
             // A flame: a round foot, a tall tongue leaning right and a lick either side, with
             // a small inner flame set apart by a gap.
             const float foot = Circle(p - glm::vec2(0.0f, -0.17f), 0.25f);
             const float tongue = Triangle(p, {-0.24f, -0.12f}, {0.23f, -0.14f}, {0.07f, 0.46f});
             const float left = Triangle(p, {-0.27f, -0.12f}, {-0.04f, -0.02f}, {-0.25f, 0.22f});
             const float right = Triangle(p, {0.06f, -0.06f}, {0.27f, -0.16f}, {0.27f, 0.14f});
             const float outer = std::fmin(std::fmin(foot, tongue), std::fmin(left, right));
             const float inner = std::fmin(Circle(p - glm::vec2(0.0f, -0.23f), 0.1f),
                                           Triangle(p, {-0.1f, -0.22f}, {0.1f, -0.22f}, {0.03f, 0.07f}));
             // Taking 0.05 off a distance grows the shape by that much. The grown inner flame is
             // cut out and the true one put back, leaving a clear band of about 3 pixels at icon
             // size.
             return std::fmin(Cut(outer, inner - 0.05f), inner);
         }},
        {"settings",
         [](glm::vec2 p) {
             const float a = std::atan2(p.y, p.x);
             // The radius switches between two values eight times a turn, which makes eight teeth.
             // The distance jumps at their flanks, so only Paint's samples smooth those.
             const float tooth = std::cos(8.0f * a) > 0.2f ? 0.42f : 0.32f;
             return Cut(std::fmin(Circle(p, 0.3f), glm::length(p) - tooth), Circle(p, 0.12f));
         }},
        {"store",
         [](glm::vec2 p) {
             const float bag = RoundedBox(p - glm::vec2(0.0f, -0.1f), {0.32f, 0.27f}, 0.06f);
             // Keeps the upper half of the ring. The bag's top is at -0.1 + 0.27 = 0.17, the same
             // height, so the handle stands on it.
             const float handle = std::fmax(Ring(p - glm::vec2(0.0f, 0.17f), 0.15f, 0.035f), -(p.y - 0.17f));
             return Cut(std::fmin(bag, handle), Circle(p - glm::vec2(0.0f, -0.06f), 0.07f));
         }},
        {"guns",
         [](glm::vec2 p) {
             // A pistol from the side, the muzzle to the right.
             const float slide = RoundedBox(p - glm::vec2(0.04f, 0.14f), {0.38f, 0.1f}, 0.03f);
             const glm::vec2 g = p - glm::vec2(-0.2f, -0.16f);
             // Shears the grip: its foot, 0.22 below its middle, moves 0.077 to the left, away
             // from the muzzle.
             const float grip = RoundedBox(glm::vec2(g.x - 0.35f * g.y, g.y), {0.1f, 0.22f}, 0.04f);
             // Only the part under 0.04 stays, which is the slide's lower edge.
             const float guard = std::fmax(Ring(p - glm::vec2(0.0f, 0.02f), 0.1f, 0.03f), p.y - 0.04f);
             return std::fmin(std::fmin(slide, grip), guard);
         }},
        {"sound",
         [](glm::vec2 p) {
             const float box = RoundedBox(p - glm::vec2(-0.27f, 0.0f), {0.09f, 0.12f}, 0.02f);
             const float cone = Triangle(p, {-0.22f, 0.0f}, {0.04f, 0.32f}, {0.04f, -0.32f});
             const glm::vec2 q = p - glm::vec2(0.02f, 0.0f);
             const bool ahead = q.x > 0.0f && std::fabs(q.y) < q.x * 1.2f;
             // A distance of 1 is far outside and so draws nothing. The rings appear only within
             // about 50 degrees either side of straight ahead.
             float waves = 1.0f;
             if (ahead) waves = std::fmin(Ring(q, 0.19f, 0.035f), Ring(q, 0.34f, 0.035f));
             return std::fmin(std::fmin(box, cone), waves);
         }},
        {"music",
         [](glm::vec2 p) {
             const glm::vec2 headA = p - glm::vec2(-0.18f, -0.26f), headB = p - glm::vec2(0.24f, -0.18f);
             // Stretching y before measuring flattens the heads to ovals, 0.13 half wide and about
             // 0.096 half high.
             const float heads = std::fmin(glm::length(headA * glm::vec2(1.0f, 1.35f)) - 0.13f,
                                           glm::length(headB * glm::vec2(1.0f, 1.35f)) - 0.13f);
             const float stems = std::fmin(Segment(p, {-0.07f, -0.24f}, {-0.07f, 0.3f}, 0.03f),
                                           Segment(p, {0.35f, -0.16f}, {0.35f, 0.38f}, 0.03f));
             const float beam = Segment(p, {-0.07f, 0.3f}, {0.35f, 0.38f}, 0.07f);
             return std::fmin(std::fmin(heads, stems), beam);
         }},
        {"next", [](glm::vec2 p) { return Triangle(p, {-0.24f, 0.36f}, {-0.24f, -0.36f}, {0.36f, 0.0f}) - 0.03f; }},
        {"retry",
         [](glm::vec2 p) {
             // Three quarters of a ring, its open end at the upper right carrying the head.
             const float a = std::atan2(p.y, p.x);
             // Between about 6 and 80 degrees the ring is replaced by a far distance, which opens
             // the gap for the head.
             const float ring = a > 0.1f && a < 1.4f ? 1.0f : Ring(p, 0.27f, 0.06f);
             const float head = Triangle(p, {0.1f, 0.23f}, {0.42f, 0.28f}, {0.3f, -0.04f});
             return std::fmin(ring, head);
         }},
        {"home",
         [](glm::vec2 p) {
             const float roof = Triangle(p, {-0.42f, 0.02f}, {0.42f, 0.02f}, {0.0f, 0.42f});
             const float walls = RoundedBox(p - glm::vec2(0.0f, -0.17f), {0.27f, 0.22f}, 0.02f);
             // The door reaches down to -0.4, just past the walls' foot at -0.39, so no sill is
             // left under it.
             return Cut(std::fmin(roof, walls), RoundedBox(p - glm::vec2(0.0f, -0.28f), {0.07f, 0.12f}, 0.02f));
         }},
        {"rate",
         [](glm::vec2 p) {
             const float lobes = std::fmin(Circle(p - glm::vec2(-0.15f, 0.1f), 0.2f), Circle(p - glm::vec2(0.15f, 0.1f), 0.2f));
             // Two discs over a triangle pointing down form a heart.
             return std::fmin(lobes, Triangle(p, {-0.33f, 0.02f}, {0.33f, 0.02f}, {0.0f, -0.38f}));
         }},
        {"awards",
         [](glm::vec2 p) {
             // The lower half of a disc, flat on top at 0.36.
             const float bowl = std::fmax(Circle(p - glm::vec2(0.0f, 0.36f), 0.3f), p.y - 0.36f);
             // The last term keeps only what lies more than 0.25 from the middle line, so the
             // rings do not show across the bowl.
             const float handles = std::fmax(std::fmin(Ring(p - glm::vec2(-0.27f, 0.24f), 0.1f, 0.03f),
                                                       Ring(p - glm::vec2(0.27f, 0.24f), 0.1f, 0.03f)),
                                             -std::fabs(p.x) + 0.25f);
             const float stem = RoundedBox(p - glm::vec2(0.0f, -0.1f), {0.045f, 0.14f}, 0.01f);
             const float base = RoundedBox(p - glm::vec2(0.0f, -0.3f), {0.19f, 0.06f}, 0.02f);
             return std::fmin(std::fmin(bowl, handles), std::fmin(stem, base));
         }},
    };
    return shapes;
}

// The scope's view: clear inside the lens, black round it, a darkening tube at the rim and
// a duplex reticle: fine hairs near the middle, thick posts towards the rim.
glm::vec4 ScopeViewAt(glm::vec2 p) {
    const glm::vec2 c = p - glm::vec2(0.5f);
    const float r = glm::length(c);
    constexpr float kLens = 0.47f;
    const glm::vec4 black(0.02f, 0.02f, 0.02f, 1.0f);
    if (r > kLens) return black;
    // The view is clear up to radius 0.36, then darkens by the square: alpha is 0.21 halfway to
    // the rim and 0.85 at it.
    glm::vec4 colour(0.0f, 0.0f, 0.0f, 0.85f * std::pow(std::clamp((r - 0.36f) / (kLens - 0.36f), 0.0f, 1.0f), 2.0f));
    // The nearer axis gives the distance to a hair and the farther one the position along it, so
    // one test draws all four arms.
    const float hair = std::fmin(std::fabs(c.x), std::fabs(c.y));
    const float along = std::fmax(std::fabs(c.x), std::fabs(c.y));
    // These are half widths: at 512 pixels the hairs are about 2 pixels thick and the posts about
    // 11.
    const float width = along > 0.28f ? 0.011f : 0.0022f;
    // The first 0.05 from the centre, some 26 pixels, stays open so that the aiming point is not
    // covered.
    if (along > 0.05f && hair < width) colour = Over(glm::vec4(0.0f, 0.0f, 0.0f, 0.95f), colour);
    return colour;
}

}  // namespace

bool WriteStyleSprites(const std::string& assetDir) {
    const std::string dir = assetDir + "/textures/";
    bool ok = Paint(dir + toolkit::kPanelSprite, kStyleSpriteSize, kStyleSpriteSize,
                    [](glm::vec2 p) { return StyleAt(p, 6.0f, 14.0f, 2.5f, 1.0f, 0.94f, 0.0f, 0.62f); });
    ok = Paint(dir + toolkit::kButtonSprite, kStyleSpriteSize, kStyleSpriteSize,
               [](glm::vec2 p) { return StyleAt(p, 5.0f, 13.0f, 2.0f, 1.0f, 0.86f, 4.0f, 0.58f); }) && ok;
    ok = Paint(dir + toolkit::kBarSprite, kBarSize.x, kBarSize.y, BarAt) && ok;
    for (const auto& [name, distance] : IconShapes())
        ok = Paint(dir + toolkit::IconSprite(name), kIconSize, kIconSize, [&distance](glm::vec2 p) {
                 // Icon shapes are centred on the origin, so the picture's middle is taken off
                 // first. The white is constant and the shape lives in alpha alone, which keeps
                 // dark fringes out when the icon is tinted.
                 return glm::vec4(1.0f, 1.0f, 1.0f, Cover(distance(p - glm::vec2(0.5f)), float(kIconSize)));
             }) && ok;
    ok = Paint(dir + toolkit::kScopeViewSprite, kScopeSize, kScopeSize, ScopeViewAt) && ok;
    return ok;
}

}  // namespace frontgen
