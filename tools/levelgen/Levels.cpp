#include "Levels.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "Look.h"

namespace levelgen {
namespace {

constexpr float kPi = 3.14159265f;
constexpr int kBottlesPerStand = 3;

// A wine-bottle outline, 36 cm tall, 7 cm radius at the base: (radius, height) from the bottom up.
std::vector<glm::vec2> BottleProfile(float scale) {
    const glm::vec2 outline[] = {{0.062f, 0.0f},  {0.07f, 0.01f},  {0.07f, 0.2f},   {0.062f, 0.235f}, {0.04f, 0.26f},
                                 {0.024f, 0.29f}, {0.022f, 0.34f}, {0.027f, 0.345f}, {0.027f, 0.36f}, {0.0f, 0.36f}};
    std::vector<glm::vec2> p;
    for (glm::vec2 v : outline) p.push_back(v * scale);
    return p;
}

// A step through 0..count-1 that visits every slot once (coprime with count) and jumps about.
int ShuffleStep(int count) {
    for (int step = 2; step < count; ++step)
        if (std::gcd(step, count) == 1) return step;
    return 1;
}

J Bottle(glm::vec3 base, float scale, int kind) {
    std::vector<J> c = Lathe(BottleProfile(scale), GlassMaterial(kind));
    // The collider is the body's cylinder; the thin neck is left out so a shot must be fair.
    c.push_back({{"type", "CylinderCollider"}, {"radius", 0.07f * scale}, {"height", 0.3f * scale},
                 {"center", Vec(glm::vec3(0.0f, 0.15f * scale, 0.0f))}});
    J b = Placed("Bottle_" + std::to_string(kind), base, std::move(c));
    b["tag"] = "bottle";
    return b;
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

J Fence(const std::string& name, glm::vec3 at, float length, float yaw) {
    std::vector<J> kids;
    const int posts = std::max(2, int(length / 2.0f) + 1);
    for (int i = 0; i < posts; ++i) {
        const float x = -length * 0.5f + length * float(i) / float(posts - 1);
        J post = Placed("Post", {x, 0.6f, 0.0f}, Shape("box", "MatWoodDark"));
        kids.push_back(Scale(post, {0.14f, 1.2f, 0.14f}));
    }
    for (float y : {0.45f, 0.95f}) {
        J rail = Placed("Rail", {0.0f, y, 0.0f}, Shape("box", "MatWood"));
        kids.push_back(Scale(rail, {length, 0.12f, 0.05f}));
    }
    J fence = Placed(name, at, {{{"type", "BoxCollider"}, {"size", Vec(glm::vec3(length, 1.2f, 0.2f))},
                                 {"center", Vec(glm::vec3(0.0f, 0.6f, 0.0f))}}},
                     std::move(kids));
    return Rotate(fence, {0.0f, yaw, 0.0f});
}

J Cactus(const std::string& name, glm::vec3 at, float height) {
    J trunk = Placed("Trunk", {0.0f, height * 0.5f, 0.0f}, Shape("capsule", "MatCactus"));
    Scale(trunk, {0.35f, height * 0.5f, 0.35f});
    J arm = Placed("Arm", {0.3f, height * 0.6f, 0.0f}, Shape("capsule", "MatCactus"));
    Scale(arm, {0.22f, height * 0.2f, 0.22f});
    return Placed(name, at, {}, {trunk, arm});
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
            s.extraSeconds = 10.0f;
            v.push_back(s);
        }
        return v;
    }();
    return levels;
}

J BuildRange() {
    std::vector<J> kids;
    J ground = Placed("Ground", {0.0f, 0.0f, 0.0f}, Shape("plane", "MatSand"));
    Scale(ground, {20.0f, 1.0f, 20.0f});
    ground["components"].push_back({{"type", "BoxCollider"}, {"size", Vec(glm::vec3(10.0f, 0.02f, 10.0f))},
                                    {"center", Vec(glm::vec3(0.0f, -0.01f, 0.0f))}});
    kids.push_back(ground);
    kids.push_back(Fence("BackFence", {0.0f, 0.0f, 34.0f}, 60.0f, 0.0f));
    kids.push_back(Fence("LeftFence", {-24.0f, 0.0f, 14.0f}, 40.0f, 90.0f));
    kids.push_back(Fence("RightFence", {24.0f, 0.0f, 14.0f}, 40.0f, 90.0f));
    // The shooter's side is closed behind the player: a fence in front would run across the bottom of the view.
    kids.push_back(Fence("NearFence", {0.0f, 0.0f, -3.0f}, 8.0f, 0.0f));
    // Far hills and cacti give the horizon some shape; they sit beyond the fences.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < 9; ++i) {
        const float x = -80.0f + 20.0f * float(i) + 6.0f * u(rng);
        J hill = Placed("Hill", {x, -2.0f, 70.0f + 15.0f * u(rng)}, Shape("sphere", "MatRock"));
        kids.push_back(Scale(hill, {30.0f + 10.0f * u(rng), 10.0f + 8.0f * u(rng), 18.0f}));
    }
    for (int i = 0; i < 8; ++i) {
        const float side = i % 2 ? 1.0f : -1.0f;
        kids.push_back(Cactus("Cactus", {side * (27.0f + 6.0f * u(rng)), 0.0f, 5.0f + 5.0f * float(i) + 3.0f * u(rng)},
                              1.8f + 1.2f * u(rng)));
    }
    return Object("Range", {}, std::move(kids));
}

J BuildLevelRoot(int number, const LevelPlan& plan) {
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
            bottles.push_back(Bottle({bx, top, (u(rng) - 0.5f) * 0.1f}, plan.bottleScale, (placed + b + number) % kGlassKinds));
        }
        placed += here;
        const std::string name = "Stand_" + std::to_string(i);
        kids.push_back(crates ? Crates(name, {x, 0.0f, z}, width, high, std::move(bottles))
                              : Shelf(name, {x, 0.0f, z}, width, top, std::move(bottles)));
        // A wall behind each stand: a shot that misses high or wide hits it and counts as a miss.
        J wall = Wall("Wall_" + std::to_string(i), {x, 0.0f, z + 1.2f}, {width + 0.4f, top + 0.6f, 0.3f},
                      i % 2 ? "MatAdobe" : "MatWoodDark");
        Rotate(wall, {0.0f, angle * 0.5f, 0.0f});
        kids.push_back(wall);
    }
    J root = Object("Level_" + std::to_string(number), {}, std::move(kids));
    root["active"] = false;
    return root;
}

J LevelRecords(const J& existing) {
    J records = J::array();
    const auto& levels = Levels();
    const std::size_t count = std::max(levels.size(), existing.is_array() ? existing.size() : 0);
    for (std::size_t i = 0; i < count; ++i) {
        if (i >= levels.size()) {
            records.push_back(existing[i]);
            continue;
        }
        const LevelPlan& s = levels[i];
        records.push_back({{"mPos", Vec(kPlayerPosition)},
                           {"mRot", Vec(glm::vec3(0.0f))},
                           {"lvlTime", int(std::lround(s.secondsPerBottle * float(s.bottles) + s.extraSeconds))},
                           {"ammoCount", s.bottles + s.spareAmmo}});
    }
    return records;
}

}  // namespace levelgen
