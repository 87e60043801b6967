// Frame time at 1280x720 on the X display (Xvfb with Mesa's llvmpipe in CI): an empty
// clear-and-swap loop against the full frame of a 200-bottle shelf scene, its bottles glass
// (/1) or the same colours opaque (/0), so the glass's cost is read in one build. process_cpu_ms
// is the CPU time of every thread per frame (software GL draws on threads of its own).
// Run: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_render
#include <benchmark/benchmark.h>

#include "bench/support/BenchWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/internal/RenderSystem.h"
#include "engine/render/internal/Window.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Register.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"

namespace {

using namespace gf;

void Shape(World& world, const char* name, glm::vec3 at, glm::vec3 scale, const char* mesh, Material* material) {
    GameObject& go = world.CreateObject(name);
    go.transform().localPosition = at;
    go.transform().localScale = scale;
    go.AddComponent<MeshFilter>()->mesh = mesh;
    go.AddComponent<MeshRenderer>()->materials = {material};
}

Material* Paint(const char* name, glm::vec4 color, bool glass) {
    Material* m = AssetDatabase::Instance().Create<Material>(name);
    m->color = color;
    m->glass = glass;
    m->smoothness = glass ? 0.9f : 0.3f;
    return m;
}

// Eight shelves of 25 bottles each, a floor, a back wall, a sun with shadows and two lamps.
void BuildBottleScene(World& world, bool glassBottles) {
    GameObject& cam = world.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 3, -9};
    cam.transform().LookAt({0, 2.4f, 0});
    cam.AddComponent<Camera>()->fieldOfView = 60.0f;
    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({50, -30, 0});
    auto* light = sun.AddComponent<Light>();
    light->type = LightType::Directional;
    for (float x : {-3.0f, 3.0f}) {
        GameObject& lamp = world.CreateObject("Lamp");
        lamp.transform().localPosition = {x, 3, -2};
        lamp.AddComponent<Light>()->range = 8.0f;
    }
    Shape(world, "Floor", {0, 0, 0}, glm::vec3(2.0f), "plane", Paint("BenchFloor", {0.5f, 0.5f, 0.5f, 1}, false));
    Shape(world, "Wall", {0, 3, 3}, {16, 6, 0.2f}, "box", Paint("BenchWall", {0.6f, 0.6f, 0.7f, 1}, false));
    Material* wood = Paint("BenchWood", {0.45f, 0.3f, 0.15f, 1}, false);
    auto bottlePaint = [glassBottles](const char* name, glm::vec4 color) {
        return Paint(name, glassBottles ? color : glm::vec4(glm::vec3(color), 1.0f), glassBottles);
    };
    Material* glass[] = {bottlePaint("BenchGreen", {0.2f, 0.7f, 0.3f, 0.35f}), bottlePaint("BenchBrown", {0.5f, 0.3f, 0.1f, 0.45f}),
                         bottlePaint("BenchClear", {0.8f, 0.9f, 1.0f, 0.2f})};
    const std::vector<glm::vec2> profile = {{0.12f, 0}, {0.14f, 0.05f}, {0.14f, 0.4f}, {0.06f, 0.55f}, {0.04f, 0.7f}};
    for (int row = 0; row < 8; ++row) {
        const float y = 0.6f + 0.9f * float(row % 4);
        const float z = row < 4 ? 1.8f : 0.6f;
        Shape(world, "Shelf", {0, y - 0.05f, z}, {12, 0.1f, 0.6f}, "box", wood);
        for (int i = 0; i < 25; ++i) {
            GameObject& bottle = world.CreateObject("Bottle");
            bottle.tag = "bottle";
            bottle.transform().localPosition = {-5.6f + 0.47f * float(i) + (row < 4 ? 0.0f : 0.2f), y, z};
            auto* filter = bottle.AddComponent<MeshFilter>();
            filter->mesh = "lathe";
            filter->profile = profile;
            bottle.AddComponent<MeshRenderer>()->materials = {glass[(row + i) % 3]};
        }
    }
}

void BM_EmptyClearAndSwap(benchmark::State& state) {
    World world;
    if (!bench::OpenWindow(state, world)) return;
    const double cpuBefore = bench::ProcessCpuSeconds();
    for (auto _ : state) {
        glViewport(0, 0, 1280, 720);
        glClearColor(0.2f, 0.3f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window::Swap();
    }
    glFinish();
    state.counters["process_cpu_ms"] = 1000.0 * (bench::ProcessCpuSeconds() - cpuBefore) / double(state.iterations());
}
BENCHMARK(BM_EmptyClearAndSwap)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BottleSceneFrame(benchmark::State& state) {
    World world;
    if (!bench::OpenWindow(state, world)) return;
    BuildBottleScene(world, state.range(0) != 0);
    world.Frame(1.0f / 60.0f);  // uploads meshes and builds the shadow map once
    const double cpuBefore = bench::ProcessCpuSeconds();
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    glFinish();
    state.counters["process_cpu_ms"] = 1000.0 * (bench::ProcessCpuSeconds() - cpuBefore) / double(state.iterations());
    const RenderStats& stats = world.GetSystem<RenderSystem>()->lastFrame();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["shadowDraws"] = stats.shadowDraws;  // 0: the still scene keeps its shadow map
    state.counters["triangles"] = stats.triangles;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    AssetDatabase::Instance().Clear();
}
BENCHMARK(BM_BottleSceneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
