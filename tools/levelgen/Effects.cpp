/*
 * Writes the templates for the short-lived effects of a shot: glass dust, shards for each glass
 * kind, muzzle flash and casing. Each builder returns one object tree whose root carries a FadeOut
 * that ends the effect, so its delay has to suit the lifetime of what it ends. Layers are set on
 * the finished JSON, object by object. WriteEffectTemplates is the sole entry point and saves each
 * tree under its root object's name.
 */
#include "Effects.h"

#include <cmath>
#include <random>

#include "Look.h"
#include "Player.h"
#include "Builders.h"
#include "tools/common/Bottles.h"

namespace levelgen {
namespace {

// A sparkle of glass dust: small bright glints in every direction, falling, fading.
J Burst() {
    // FadeOut waits 0.8 s against a particle lifetime of 0.5 s, then acts at once with a fadeTime
    // of 0, since the glints fade by their own colour. The burst of 28 fits under the limit of 40.
    J b = Object("BottleBurst",
                 {{{"type", "ParticleSystem"}, {"lifetime", 0.5f}, {"startSpeed", 3.0f}, {"startSize", 0.025f},
                   {"startColor", Vec(glm::vec4(0.9f, 0.97f, 1.0f, 1.0f))}, {"randomness", 0.6f}, {"gravityModifier", 0.8f},
                   {"colorOverLifeEnd", Vec(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f))}, {"sizeOverLifeEnd", 0.4f}, {"shape", "Sphere"},
                   {"radius", 0.08f}, {"additive", true}, {"playOnAwake", true}, {"burstCount", 28}, {"worldSpace", true},
                   {"maxParticles", 40}},
                  {{"type", "FadeOut"}, {"delay", 0.8f}, {"fadeTime", 0.0f}}});
    b["layer"] = kDebrisLayer;
    return b;
}

// Pieces of one bottle: curved shards of the bottle's glass flung out from where it stood.
J BrokenGlass(int kind) {
    // The seed depends on kind alone, so running the same build again gives the same shards.
    // Adding or removing a draw shifts all later ones and changes the pieces that follow.
    std::mt19937 rng(unsigned(50 + kind));
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    std::vector<J> pieces;
    constexpr int kPieces = 9;
    for (int i = 0; i < kPieces; ++i) {
        // Each piece owns a slot of 360 / 9 = 40 degrees and moves at most half a slot into it, so
        // neighbours never bunch up. Piece 2, for example, lands between 80 and 100 degrees.
        const float a = 6.2831853f * (float(i) + u(rng) * 0.5f) / float(kPieces);
        const float height = 0.04f + 0.28f * u(rng);
        const glm::vec3 out{std::cos(a), 0.0f, std::sin(a)};
        // The same outward direction sets both place and velocity, so a shard starts 0.05 off the
        // axis and flies away from it at 1.2 to 3.0, with 1.0 to 3.0 upwards.
        J piece = Placed("Piece", out * 0.05f + glm::vec3(0.0f, height, 0.0f),
                         {{{"type", "MeshFilter"}, {"mesh", toolkit::ShardModel(i)}},
                          {{"type", "MeshRenderer"}, {"materials", J::array({GlassMaterial(kind)})}, {"castShadows", false}},
                          {{"type", "BoxCollider"}, {"size", Vec(glm::vec3(0.01f, 0.08f, 0.06f))}},
                          {{"type", "Rigidbody"}, {"mass", 0.05f},
                           {"velocity", Vec(out * (1.2f + 1.8f * u(rng)) + glm::vec3(0.0f, 1.0f + 2.0f * u(rng), 0.0f))},
                           {"angularVelocity", Vec(glm::vec3(u(rng) * 20.0f - 10.0f, u(rng) * 20.0f - 10.0f, u(rng) * 20.0f - 10.0f))}}});
        Scale(piece, glm::vec3(0.8f + 0.6f * u(rng)));
        // The middle angle is the piece's own direction, turned from radians to degrees; the other
        // two are random.
        Rotate(piece, {u(rng) * 360.0f, a * 57.29578f, u(rng) * 360.0f});
        // Setting the layer on the root's JSON doesn't touch its children, so each piece needs its
        // own.
        piece["layer"] = kDebrisLayer;
        pieces.push_back(piece);
    }
    // One FadeOut on the root times the whole set: 1.6 s of delay and 1.2 s of fading, 2.8 s in
    // all.
    J root = Object("BrokenGlass_" + std::to_string(kind), {{{"type", "FadeOut"}, {"delay", 1.6f}, {"fadeTime", 1.2f}}},
                    std::move(pieces));
    root["layer"] = kDebrisLayer;
    return root;
}

J MuzzleFlash() {
    J flash = Object("MuzzleFlash",
                     {{{"type", "ParticleSystem"}, {"lifetime", 0.06f}, {"startSpeed", 0.6f}, {"startSize", 0.09f},
                       {"startColor", Vec(glm::vec4(1.0f, 0.8f, 0.35f, 1.0f))}, {"randomness", 0.5f}, {"shape", "Cone"}, {"angle", 18.0f},
                       {"colorOverLifeEnd", Vec(glm::vec4(1.0f, 0.4f, 0.1f, 0.0f))}, {"sizeOverLifeEnd", 1.8f},
                       {"additive", true}, {"playOnAwake", true}, {"burstCount", 8}, {"worldSpace", true}, {"maxParticles", 8}},
                      {{"type", "FadeOut"}, {"delay", 0.08f}, {"fadeTime", 0.0f}}});
    // The flash goes on the gun's layer, as the casing does, not on the debris layer of the glass.
    flash["layer"] = kGunLayer;
    return flash;
}

J Casing() {
    // No collider is written here, unlike for the glass pieces; the casing just flies and spins
    // for its half second.
    J c = Object("Casing",
                 {{{"type", "MeshFilter"}, {"mesh", "cylinder"}},
                  {{"type", "MeshRenderer"}, {"materials", J::array({"MatCasing"})}, {"castShadows", false}},
                  {{"type", "Rigidbody"}, {"mass", 0.01f}, {"velocity", Vec(glm::vec3(1.2f, 1.6f, -0.3f))},
                   {"angularVelocity", Vec(glm::vec3(0.0f, 4.0f, 18.0f))}},
                  {{"type", "FadeOut"}, {"delay", 0.5f}, {"fadeTime", 0.0f}}});
    Scale(c, {0.011f, 0.012f, 0.011f});
    Rotate(c, {0.0f, 0.0f, 90.0f});
    c["layer"] = kGunLayer;
    return c;
}

}  // namespace

bool WriteEffectTemplates(const std::string& assetDir) {
    const std::string dir = assetDir + "/templates/";
    bool ok = WriteJson(dir + "BottleBurst.json", Burst()) && WriteJson(dir + "MuzzleFlash.json", MuzzleFlash()) &&
              WriteJson(dir + "Casing.json", Casing());
    // Unlike the && chain above, &= still writes the remaining kinds after one fails, and the
    // failure stays in the result.
    for (int k = 0; k < kGlassKinds; ++k) ok &= WriteJson(dir + "BrokenGlass_" + std::to_string(k) + ".json", BrokenGlass(k));
    return ok;
}

}  // namespace levelgen
