// Physics through our layer against the same work done directly on Bullet, in one run:
//   rays:  1,000 ray casts per frame into a scene of 500 static colliders;
//   step:  one physics step with 200 dynamic boxes resting on a floor.
// Each side builds the same shapes at the same poses and casts the same rays. The frame
// and step bodies sit in functions of their own so that callgrind can count them apart
// (`bench/instructions --only ray` counts LayerRays and BareRays, and the frame's collider
// sync, LayerFrameSync, on its own).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/ColliderShapes.h"
#include "engine/physics/internal/BulletConvert.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Register.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace gf {
namespace {

constexpr int kColliders = 500;
constexpr int kRaysPerFrame = 1000;
constexpr int kBodies = 200;
constexpr int kStepsPerDrop = 100;  // the boxes are dropped afresh every 2 s of simulation
constexpr float kDt = 0.02f;

// ---------------------------------------------------------------- the same scene twice

enum class Kind { Box, Sphere, Capsule };
struct Placed {
    Kind kind;
    glm::vec3 position;
    glm::vec3 eulerDegrees;
    glm::vec3 size;  // box: edges; sphere: radius in x; capsule: radius, height
};

// The fixed seed gives both benchmarks the same scene on each call. The kinds take turns by index,
// so 500 colliders come out as 167 boxes, 167 spheres and 166 capsules.
std::vector<Placed> ScatteredColliders() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-40, 40), y(-6, 6), z(10, 90), angle(0, 360), extent(0.5f, 2.0f);
    std::vector<Placed> out;
    for (int i = 0; i < kColliders; ++i) {
        const Kind kind = Kind(i % 3);
        // Box edges run from 0.5 to 2, sphere radii from 0.25 to 1, and capsules are 0.75 to 3
        // tall. The shortest capsule is still taller than its two 0.3 caps, so none collapses into
        // a sphere.
        const glm::vec3 size = kind == Kind::Box ? glm::vec3(extent(rng), extent(rng), extent(rng))
                               : kind == Kind::Sphere ? glm::vec3(0.5f * extent(rng), 0, 0)
                                                      : glm::vec3(0.3f, 1.5f * extent(rng), 0);
        out.push_back({kind, {x(rng), y(rng), z(rng)}, {angle(rng), angle(rng), angle(rng)}, size});
    }
    return out;
}

// Rays aim at points spread slightly wider than the colliders, so some can pass beside them. With
// z at least 10 the vector is never zero, which normalize needs.
std::vector<glm::vec3> RayDirections() {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> x(-45, 45), y(-8, 8), z(10, 90);
    std::vector<glm::vec3> out;
    for (int i = 0; i < kRaysPerFrame; ++i) out.push_back(glm::normalize(glm::vec3(x(rng), y(rng), z(rng))));
    return out;
}

// A grid of 10 columns by 20 rows, 1.5 apart: box 0 lands at (-7, 1, -15) and box 199 at (6.5, 1,
// 13.5). Unit boxes therefore start half a unit from their neighbours and half a unit above the
// floor's top at y = 0.
glm::vec3 DropPosition(int i) { return {1.5f * float(i % 10) - 7.0f, 1.0f, 1.5f * float(i / 10) - 15.0f}; }

// The margin rule of our box shapes, so that both sides build identical ones.
std::unique_ptr<btCollisionShape> BareShape(const Placed& p) {
    if (p.kind == Kind::Sphere) return std::make_unique<btSphereShape>(p.size.x);
    // Bullet wants the length between the cap centres, whereas Placed holds the full height:
    // radius 0.3 and height 1.5 give 0.9. The clamp stops a height below the diameter from going
    // negative.
    if (p.kind == Kind::Capsule) return std::make_unique<btCapsuleShape>(p.size.x, std::max(0.0f, p.size.y - 2 * p.size.x));
    const glm::vec3 half = 0.5f * p.size;
    auto box = std::make_unique<btBoxShape>(ToBt(half));
    // The margin shrinks only for thin boxes. The smallest half extent here is 0.25, whose fifth
    // is 0.05, so each scattered box gets 0.04.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    return box;
}

// ---------------------------------------------------------------- our layer

struct LayerScene {
    World world;
    PhysicsWorld* physics = nullptr;
    // Plain pointers to components created through the world; Drop relies on there being kBodies
    // of them.
    std::vector<Rigidbody*> bodies;

    LayerScene() {
        log::SetEcho(false);
        RegisterPhysicsTypes();
        InstallPhysics(world);
        physics = world.GetSystem<PhysicsWorld>();
    }
    void AddColliders(const std::vector<Placed>& placed) {
        for (const Placed& p : placed) {
            GameObject& o = world.CreateObject("Collider");
            o.transform().SetPosition(p.position);
            o.transform().SetEulerAngles(p.eulerDegrees);
            if (p.kind == Kind::Box) {
                o.AddComponent<BoxCollider>()->size = p.size;
            } else if (p.kind == Kind::Sphere) {
                o.AddComponent<SphereCollider>()->radius = p.size.x;
            } else {
                auto* c = o.AddComponent<CapsuleCollider>();
                c->radius = p.size.x;
                c->height = p.size.y;
            }
        }
        // Takes in the new poses during set-up, so that the first measured frame does not have to.
        physics->SyncTransforms();
    }
    void AddFloorAndBodies() {
        GameObject& floor = world.CreateObject("Floor");
        floor.transform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>()->size = {100, 1, 100};
        for (int i = 0; i < kBodies; ++i) {
            GameObject& o = world.CreateObject("Crate");
            // The crate's collider and body keep their default settings; the bare scene spells out
            // its own numbers, so a changed default would make the two sides differ.
            o.AddComponent<BoxCollider>();
            bodies.push_back(o.AddComponent<Rigidbody>());
        }
        Drop();
    }
    void Drop() {
        for (int i = 0; i < kBodies; ++i) {
            Transform& t = bodies[std::size_t(i)]->transform();
            t.SetPosition(DropPosition(i));
            t.SetRotation(glm::quat(1, 0, 0, 0));
            // Speed left over from the last fall would otherwise carry into the next one and make
            // the drops unequal.
            bodies[std::size_t(i)]->velocity = bodies[std::size_t(i)]->angularVelocity = glm::vec3(0.0f);
        }
        physics->SyncTransforms();  // the teleports are not part of the measured step
    }
};

// A new frame: the first query checks every collider's pose against the scene's (here
// nothing moved). Counted apart from the rays, once per frame.
[[gnu::noinline]] void LayerFrameSync(LayerScene& scene) {
    scene.physics->OnFrameStart(scene.world);
    scene.physics->SyncTransforms();
}

// Directions are unit vectors, so 200 is the true ray length; the farthest collider centre is
// under 100 away. Handing the hit point to DoNotOptimize keeps the compiler from dropping its
// computation.
[[gnu::noinline]] int LayerRays(LayerScene& scene, const std::vector<glm::vec3>& directions) {
    int hits = 0;
    for (const glm::vec3& d : directions)
        if (auto hit = Raycast(scene.world, {0, 0, 0}, d, 200.0f)) {
            benchmark::DoNotOptimize(hit->point);
            ++hits;
        }
    return hits;
}

// Calls the physics system directly instead of World::Frame, which leaves the rest of the frame
// out of the count.
[[gnu::noinline]] void LayerStep(LayerScene& scene) { scene.physics->OnFixedStep(scene.world, kDt); }

// ---------------------------------------------------------------- bare Bullet

struct BareScene {
    // Declaration order matters: the world is built from pointers to the four members above it,
    // and shapes outlive the objects using them because members are destroyed in reverse.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes bounds during a step only for active objects, so the sleeping
        // statics cost nothing there.
        world.setForceUpdateAllAabbs(false);
    }
    // The object vectors are destroyed before the world, so everything must be unregistered first
    // or the world would be left holding dangling pointers.
    ~BareScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& s : statics) world.removeCollisionObject(s.get());
    }
    // Takes ownership of the shape. Shape and pose must be set before the object is added, because
    // Bullet computes its broadphase bounds at that moment.
    void AddStatic(std::unique_ptr<btCollisionShape> shape, const btTransform& pose) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shape.get());
        o->setWorldTransform(pose);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
        // Statics do not pair with other statics or kinematic bodies, yet rays and dynamic boxes
        // still meet them.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter));
        shapes.push_back(std::move(shape));
        statics.push_back(std::move(o));
    }
    void AddColliders(const std::vector<Placed>& placed) {
        for (const Placed& p : placed) AddStatic(BareShape(p), ToBt(p.position, EulerToQuat(p.eulerDegrees)));
    }
    void AddFloorAndBodies() {
        auto floor = std::make_unique<btBoxShape>(btVector3(50, 0.5f, 50));
        floor->setMargin(0.04f);
        AddStatic(std::move(floor), ToBt(glm::vec3(0, -0.5f, 0), glm::quat(1, 0, 0, 0)));
        auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        box->setMargin(0.04f);
        btVector3 inertia;
        box->calculateLocalInertia(1.0f, inertia);
        for (int i = 0; i < kBodies; ++i) {
            // One box shape serves all the bodies, so it moves into shapes only after the loop.
            // With no motion state, the body's own transform is the pose, and Drop writes it
            // directly.
            auto body = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, box.get(), inertia));
            // Bullet scales angular velocity by (1 - damping)^dt, so this value gives a decay of
            // exp(-0.05 t): about 4.9% lost per second.
            body->setDamping(0.0f, btScalar(1.0f - std::exp(-0.05f)));
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
        shapes.push_back(std::move(box));
        Drop();
    }
    void Drop() {
        for (int i = 0; i < kBodies; ++i) {
            btRigidBody& b = *bodies[std::size_t(i)];
            const btTransform pose = ToBt(DropPosition(i), glm::quat(1, 0, 0, 0));
            b.setWorldTransform(pose);
            b.setInterpolationWorldTransform(pose);
            b.setLinearVelocity(btVector3(0, 0, 0));
            b.setAngularVelocity(btVector3(0, 0, 0));
            // Wakes boxes that fell asleep on the floor; a sleeping one would hang at its drop
            // position.
            b.activate(true);
            // Moves the broadphase bounds along with the teleport, keeping that work out of the
            // measured step.
            world.updateSingleAabb(&b);
        }
    }
};

[[gnu::noinline]] int BareRays(BareScene& scene, const std::vector<glm::vec3>& directions) {
    int hits = 0;
    const btVector3 from(0, 0, 0);
    for (const glm::vec3& d : directions) {
        const btVector3 to = ToBt(d * 200.0f);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        scene.world.rayTest(from, to, ray);
        if (ray.hasHit()) {
            benchmark::DoNotOptimize(ray.m_hitPointWorld);
            ++hits;
        }
    }
    return hits;
}

// Zero substeps makes Bullet advance by exactly kDt in one step, with no time accumulator or
// interpolation.
[[gnu::noinline]] void BareStep(BareScene& scene) { scene.world.stepSimulation(kDt, 0); }

// ---------------------------------------------------------------- benchmarks

void BM_Rays_Layer(benchmark::State& state) {
    LayerScene scene;
    scene.AddColliders(ScatteredColliders());
    const auto directions = RayDirections();
    int hits = 0;
    for (auto _ : state) {
        LayerFrameSync(scene);
        hits = LayerRays(scene, directions);
    }
    state.counters["hits"] = hits;
}

void BM_Rays_Bullet(benchmark::State& state) {
    BareScene scene;
    scene.AddColliders(ScatteredColliders());
    const auto directions = RayDirections();
    int hits = 0;
    for (auto _ : state) hits = BareRays(scene, directions);
    state.counters["hits"] = hits;
}

// Scene must offer AddFloorAndBodies and Drop. Passing the step as a template argument makes it a
// direct call on both sides.
template <class Scene, void (*StepFn)(Scene&)>
void RunSteps(benchmark::State& state) {
    Scene scene;
    scene.AddFloorAndBodies();
    int step = 0;
    for (auto _ : state) {
        StepFn(scene);
        // Counting before the test puts the first new drop after step 100, not before step 1. The
        // timer is paused so that resetting 200 boxes is not measured.
        if (++step % kStepsPerDrop == 0) {
            state.PauseTiming();
            scene.Drop();
            state.ResumeTiming();
        }
    }
}

void BM_Step_Layer(benchmark::State& state) { RunSteps<LayerScene, LayerStep>(state); }
void BM_Step_Bullet(benchmark::State& state) { RunSteps<BareScene, BareStep>(state); }

// Fixed counts, so that callgrind's instruction counts compare run to run.
BENCHMARK(BM_Rays_Layer)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Rays_Bullet)->Iterations(200)->Unit(benchmark::kMicrosecond);
// 2000 steps make 20 full falls of 100 steps, so both sides measure the same mix of falling and
// resting.
BENCHMARK(BM_Step_Layer)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_Bullet)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace gf

// Stays outside the namespaces because it defines the program's main.
BENCHMARK_MAIN();
