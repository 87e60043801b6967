#include "Levels.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "Look.h"
#include "Movers.h"

namespace levelgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kBottlesPerStand = 3;
constexpr float kDriftLength = 1.2f;  // metres a drifting stand travels
// Standing bottles keep the size the stands were spaced for (0.36 m tall at scale 1).
constexpr float kStandBottleScale = 1.15f;

// A step through 0..count-1 that visits every slot once (coprime with count) and jumps about.
int ShuffleStep(int count) {
    for (int step = 2; step < count; ++step)
        if (std::gcd(step, count) == 1) return step;
    return 1;
}

// Stacked crates (one or two high); bottles on the top crate.
J Crates(const std::string& name, glm::vec3 at, float width, int high, std::vector<J> bottles) {
    std::vector<J> kids;
    const float size = 0.6f;
    const int across = std::max(1, int(std::ceil(width / size)));
    for (int level = 0; level < high; ++level)
        for (int i = 0; i < across - level; ++i) {
            const float x = (float(i) - float(across - level - 1) * 0.5f) * size;
            J crate = Placed("Crate", {x, size * (float(level) + 0.5f), 0.0f}, SolidBox("MatCrate"));
            Rotate(crate, {0.0f, float((i * 7 + level * 3) % 5) * 2.0f - 4.0f, 0.0f});
            kids.push_back(Scale(crate, glm::vec3(size * 0.98f)));
        }
    for (J& b : bottles) kids.push_back(std::move(b));
    return Placed(name, at, {}, std::move(kids));
}

}  // namespace

// A plank on two posts; its top is at `top`. Bottles go on the plank.
J Shelf(const std::string& name, glm::vec3 at, float width, float top, std::vector<J> bottles) {
    std::vector<J> kids;
    J plank = Placed("Plank", {0.0f, top - 0.03f, 0.0f}, SolidBox("MatWood"));
    kids.push_back(Scale(plank, {width, 0.06f, 0.35f}));
    for (int side : {-1, 1}) {
        J post = Placed(side < 0 ? "PostL" : "PostR", {side * (width * 0.5f - 0.08f), (top - 0.06f) * 0.5f, 0.0f},
                        SolidBox("MatWoodDark"));
        kids.push_back(Scale(post, {0.1f, top - 0.06f, 0.1f}));
    }
    for (J& b : bottles) kids.push_back(std::move(b));
    return Placed(name, at, {}, std::move(kids));
}

J Wall(const std::string& name, glm::vec3 at, glm::vec3 size, const std::string& material) {
    J w = Placed(name, at + glm::vec3(0.0f, size.y * 0.5f, 0.0f), SolidBox(material));
    return Scale(w, size);
}

const std::vector<LevelPlan>& Levels() {
    // Difficulty rises: more bottles, farther, smaller, fewer spare cartridges and seconds.
    static const std::vector<LevelPlan> levels = [] {
        std::vector<LevelPlan> v;
        for (int n = 1; n <= 12; ++n) {
            LevelPlan s;
            s.bottles = 3 + n;
            s.nearZ = 6.0f + 0.4f * float(n);
            s.farZ = 8.0f + 1.2f * float(n);
            s.halfAngle = 24.0f + float(n);
            s.bottleScale = 1.25f - 0.04f * float(n);
            s.spareAmmo = n <= 2 ? 4 : n <= 5 ? 3 : 2;
            s.secondsPerBottle = 6.0f - 0.25f * float(n);
            s.extraSeconds = n >= 9 ? 14.0f : 10.0f;
            s.driftSpeed = n >= 9 ? 0.2f + 0.05f * float(n - 9) : 0.0f;
            v.push_back(s);
        }
        return v;
    }();
    return levels;
}

std::vector<J> StaticLevelObjects(int number) {
    const LevelPlan& plan = Levels()[std::size_t(number - 1)];
    std::mt19937 rng(unsigned(100 + number));
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    const int stands = (plan.bottles + kBottlesPerStand - 1) / kBottlesPerStand;
    std::vector<J> kids;
    int placed = 0;
    for (int i = 0; i < stands; ++i) {
        const int here = std::min(kBottlesPerStand, plan.bottles - placed);
        const float t = stands > 1 ? float(i) / float(stands - 1) : 0.5f;
        const float z = plan.nearZ + (plan.farZ - plan.nearZ) * t;
        // Each stand gets its own slice of the view so none hides another; the slices are
        // shuffled by a fixed permutation so distance and direction are not in step.
        const int slot = (i * ShuffleStep(stands) + number) % stands;
        const float angle = stands > 1 ? -plan.halfAngle + 2.0f * plan.halfAngle * (float(slot) + 0.5f) / float(stands)
                                       : 0.0f;
        const float x = z * std::tan(angle * kPi / 180.0f);
        const float spacing = 0.36f * plan.bottleScale + 0.12f;
        const float width = spacing * float(here) + 0.3f;
        const bool crates = (i + number) % 3 == 0;
        const int high = 1 + int(t * 1.99f);
        // Farther stands stand higher, so nearer ones never cover them.
        const float top = crates ? 0.6f * float(high) : 0.8f + 0.9f * t + 0.1f * u(rng);
        std::vector<J> bottles;
        for (int b = 0; b < here; ++b) {
            const float bx = (float(b) - float(here - 1) * 0.5f) * spacing;
            bottles.push_back(Bottle({bx, top, (u(rng) - 0.5f) * 0.1f}, (placed + b + number) % kGlassKinds, {},
                                     plan.bottleScale * kStandBottleScale));
        }
        placed += here;
        const std::string name = "Stand_" + std::to_string(i);
        J stand = crates ? Crates(name, {x, 0.0f, z}, width, high, std::move(bottles)) : Shelf(name, {x, 0.0f, z}, width, top, std::move(bottles));
        // The first moving target: one stand drifts slowly from side to side.
        const bool drifts = plan.driftSpeed > 0.0f && i == number % stands;
        if (drifts)
            stand["components"] = J::array({{{"type", "PingPongAToB"}, {"Speed", plan.driftSpeed}, {"Length", kDriftLength},
                                             {"direction", Vec(glm::vec3(angle > 0.0f ? -1.0f : 1.0f, 0.0f, 0.0f))}}});
        kids.push_back(std::move(stand));
        // A wall behind each stand: a shot that misses high or wide hits it and counts as a miss.
        const float drift = drifts ? (angle > 0.0f ? -kDriftLength : kDriftLength) : 0.0f;
        J wall = Wall("Wall_" + std::to_string(i), {x + drift * 0.5f, 0.0f, z + 1.2f}, {width + 0.4f + std::abs(drift), top + 0.6f, 0.3f},
                      i % 2 ? "MatAdobe" : "MatWoodDark");
        Rotate(wall, {0.0f, angle * 0.5f, 0.0f});
        kids.push_back(wall);
    }
    return kids;
}

int StaticLevelSeconds(int number, int bottles) {
    const LevelPlan& s = Levels()[std::size_t(number - 1)];
    return int(std::lround(s.secondsPerBottle * float(bottles) + s.extraSeconds));
}

int StaticLevelCartridges(int number, int bottles) { return bottles + Levels()[std::size_t(number - 1)].spareAmmo; }

}  // namespace levelgen
