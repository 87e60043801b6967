// Frame time of the character viewer's cowboy at 1280x720 on the X display (Xvfb with
// Mesa's llvmpipe in CI): ten skinned cowboys, each with his Animator playing a pose and a
// face and his 24 joints bent in the vertex shader, against the same ten drawn rigid.
// Run: xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench_skinning
#include <benchmark/benchmark.h>

#include "bench/support/BenchWindow.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Register.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/World.h"

namespace {

using namespace gf;

constexpr int kCharacters = 10;

// Ten cowboys in a row before the camera, under a sun with shadows.
void BuildRow(World& world, bool skinned) {
    GameObject& camera = world.CreateObject("Camera");
    camera.tag = "MainCamera";
    camera.transform().localPosition = {0, 1.2f, 7.5f};
    camera.transform().SetLocalEulerAngles({4, 180, 0});
    camera.AddComponent<Camera>()->fieldOfView = 50.0f;
    GameObject& sun = world.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles({40, 150, 0});
    sun.AddComponent<Light>()->type = LightType::Directional;
    for (int i = 0; i < kCharacters; ++i) {
        GameObject& cowboy = world.CreateObject("Cowboy");
        cowboy.transform().localPosition = {(float(i) - 4.5f) * 0.9f, 0, 0};
        GameObject& body = world.CreateObject("Body", &cowboy);
        body.AddComponent<MeshFilter>()->mesh = "cowboy.gltf";
        if (!skinned) {
            body.AddComponent<MeshRenderer>();
            continue;
        }
        body.AddComponent<SkinnedMeshRenderer>()->rootBone = &cowboy;
        auto* animator = cowboy.AddComponent<Animator>();
        animator->controller = anim::FindController("cowboy");
        // Every other one waves: the poses differ along the row.
        if (i % 2) animator->Play("Wave", 0);
        animator->Play("Blink", 1);
    }
}

void BM_Characters(benchmark::State& state) {
    World world;
    if (!bench::OpenWindow(state, world)) return;
    RegisterRenderTypes();
    RegisterAnimTypes();
    BuildRow(world, state.range(0) != 0);
    for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60.0f);  // shaders built, meshes uploaded
    for (auto _ : state) world.Frame(1.0f / 60.0f);
    state.SetLabel(state.range(0) ? "10 skinned" : "10 rigid");
}

BENCHMARK(BM_Characters)->ArgName("skinned")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
