// Cost of one physics tick of a busy level: 100 simulated ropes, each carrying a kinematic
// bottle, and 500 movers (the six oscillator, rail and rotator families in turn), in a
// headless world with physics. Each measured frame lasts exactly one fixed step, so it
// runs one physics tick (OnFixedUpdate of every prop, then the physics step) and one
// frame tick (ropes drawn and their bottles carried). "Ropes" and "Movers" measure the
// two halves alone; "RopeStep" is the bare simulation of one rope, without the world.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/anim/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/Register.h"
#include "engine/render/Register.h"
#include "engine/scene/World.h"
#include "game/props/Register.h"
#include "game/props/RopeSimulation.h"
#include "game/state/Register.h"

namespace {

constexpr float kStep = 0.02f;  // seconds, one fixed step

std::string Rope(int i) {
    const std::string n = std::to_string(i);
    const std::string x = std::to_string(float(i % 10) * 3.0f), z = std::to_string(float(i / 10) * 3.0f);
    return R"({"name": "Anchor)" + n + R"(", "position": [)" + x + ", 10, " + z + R"(], "components": [{"type": "Movementcontroller", "moveDir": [1, 0, 0], "speed": 1.3, "length": 0.8}]},
        {"name": "Bottle)" + n + R"(", "tag": "bottle", "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": true, "mass": 0.5}]},
        {"name": "Rope)" + n + R"(", "components": [{"type": "LineRenderer"}, {"type": "RopeController",
            "whatTheRopeIsConnectedTo": "Anchor)" + n + R"(", "whatIsHangingFromTheRope": "Bottle)" + n + R"("}]})";
}

std::string Mover(int i) {
    static const char* const kFamilies[] = {
        R"({"type": "PingPongAToB", "Speed": 2, "Length": 3, "direction": [1, 0, 0]})",
        R"({"type": "RailContainer", "Speed": 2, "Length": 3, "direction": [0, 0, 1], "Wheels": ["Mover#/W"]})",
        R"({"type": "Movementcontroller", "moveDir": [0, 1, 0], "speed": 2, "length": 1})",
        R"({"type": "RotationWithMovement", "Speed": 1, "lengthToMove": 2})",
        R"({"type": "UpDownPingPong", "childObjects": [{"obj": "Mover#/W", "Length": 1, "_direction": [0, 1, 0], "CanRotate": true, "rotationSpeed": 2}]})",
        R"({"type": "RotationController", "direction": [0, 1, 0], "Speed": 2, "AngleToRotate": 30})",
    };
    std::string component = kFamilies[i % 6];
    const std::string name = "Mover" + std::to_string(i);
    for (std::size_t at; (at = component.find("Mover#")) != std::string::npos;) component.replace(at, 6, name);
    return R"({"name": ")" + name + R"(", "position": [0, 0, )" + std::to_string(i) + R"(], "components": [)" + component +
           R"(, {"type": "BoxCollider"}], "children": [{"name": "W", "components": [{"type": "BoxCollider"}]}]})";
}

void Build(gf::World& world, int ropes, int movers) {
    gf::log::SetEcho(false);
    gf::RegisterPhysicsTypes();
    gf::RegisterRenderTypes();
    gf::RegisterAnimTypes();
    glassfire::RegisterStateTypes();
    glassfire::RegisterPropsTypes();
    world.time().fixedDeltaTime = kStep;
    gf::InstallPhysics(world);
    std::string objects;
    for (int i = 0; i < ropes; ++i) objects += (objects.empty() ? "" : ",") + Rope(i);
    for (int i = 0; i < movers; ++i) objects += (objects.empty() ? "" : ",") + Mover(i);
    const gf::SceneLoadResult result = world.AddSceneJson(gf::Json::parse(R"({"objects": [)" + objects + "]}"), "bench");
    if (!result.ok) std::fprintf(stderr, "bench scene: %s\n", result.errors.front().c_str());
    for (int i = 0; i < 10; ++i) world.Frame(kStep);  // first frames, ropes built and swinging
}

[[gnu::noinline]] void OneTick(gf::World& world) { world.Frame(kStep); }

void Tick(benchmark::State& state, int ropes, int movers) {
    gf::World world;
    Build(world, ropes, movers);
    for (auto _ : state) OneTick(world);
    state.counters["props"] = ropes + movers;
}

void PhysicsTick(benchmark::State& state) { Tick(state, 100, 500); }
void Ropes(benchmark::State& state) { Tick(state, 100, 0); }
void Movers(benchmark::State& state) { Tick(state, 0, 500); }

void RopeStep(benchmark::State& state) {
    std::vector<glassfire::RopeSection> rope;
    for (int i = 6; i >= 0; --i) rope.emplace_back(glm::vec3(0.0f, 10.0f - float(i), 0.0f));
    glassfire::RopeParams params;
    params.hangingMass = 0.5f;
    float x = 0.0f;
    for (auto _ : state) {
        x += 0.01f;
        glassfire::UpdateRopeSimulation(rope, glm::vec3(x, 10.0f, 0.0f), kStep, params);
        benchmark::DoNotOptimize(rope.data());
    }
}

}  // namespace

BENCHMARK(PhysicsTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(Ropes)->Unit(benchmark::kMicrosecond);
BENCHMARK(Movers)->Unit(benchmark::kMicrosecond);
BENCHMARK(RopeStep)->Unit(benchmark::kNanosecond);
BENCHMARK_MAIN();
