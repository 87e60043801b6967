#pragma once
// Test probes: a component that writes every callback it gets into a journal as
// "<label>.<Callback>" and can run a hook from inside that callback, a system that writes
// the engine's own frame stages, and the fixture every scene test starts from.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/ActionList.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"

namespace gf::test {

std::vector<std::string>& Journal();
// The journal so far, emptied.
std::vector<std::string> TakeJournal();
// The same without the frame, late and physics ticks.
std::vector<std::string> TakeEvents();
void Note(std::string entry);

class Probe : public Component {
public:
    std::string label = "probe";
    int number = 0;
    float amount = 0.0f;
    std::string text;
    bool flag = false;
    Ref<GameObject> target;
    Ref<Probe> partner;
    Ref<GameObject> picked;  // set by the Pick operation
    glm::vec3 createdAt{0.0f};  // world position seen by OnCreate
    ActionList onHit;
    SequenceHandle handle;  // for sequences that stop themselves
    // Hooks by callback or operation name ("OnUpdate", "Hit"), run after the entry is
    // written: `on` every time, `once` the next time only.
    std::map<std::string, std::function<void(Probe&)>> on;
    std::map<std::string, std::function<void(Probe&)>> once;

    static void Reflect(TypeBuilder<Probe>& t);

    void Hit() { Record("Hit"); }
    void Ping() { Record("Ping"); }
    void SetNumber(int v) { number = v; Record("SetNumber"); }
    void SetAmount(float v) { amount = v; Record("SetAmount"); }
    void SetText(std::string v) { text = std::move(v); Record("SetText"); }
    void SetFlag(bool v) { flag = v; Record("SetFlag"); }
    void Pick(GameObject* o) { picked = o; Record("Pick"); }
    void Follow(Probe* p) { partner = p; Record("Follow"); }

protected:
    void OnCreate() override {
        createdAt = transform().position();
        Record("OnCreate");
    }
    void OnEnable() override { Record("OnEnable"); }
    void OnStart() override { Record("OnStart"); }
    void OnUpdate() override { Record("OnUpdate"); }
    void OnLateUpdate() override { Record("OnLateUpdate"); }
    void OnFixedUpdate() override { Record("OnFixedUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

private:
    void Record(const std::string& callback);
};

// A shared data asset with one operation, for action lists that target assets.
class Tally : public Asset {
public:
    int count = 0;
    void Add(int n) { count += n; }
    static void Reflect(TypeBuilder<Tally>& t) { t.Field("count", &Tally::count).Op("Add", &Tally::Add); }
};

// Writes the engine's stages: "input", "physics", "render", "frame end".
class StageProbe : public System {
public:
    int fixedSteps = 0;
    float fixedDelta = 0.0f;
    void OnFrameStart(World&) override { Note("input"); }
    void OnFixedStep(World&, float dt) override {
        ++fixedSteps;
        fixedDelta = dt;
        Note("physics");
    }
    void OnRender(World&) override { Note("render"); }
    void OnFrameEnd(World&) override { Note("frame end"); }
};

void RegisterTestTypes();

// A fresh world per test, reading scene and template files from tests/scene/data.
class SceneTest : public ::testing::Test {
protected:
    SceneTest();
    ~SceneTest() override;

    // Adds scene JSON (the "objects" array format) and fails the test on load errors.
    void AddScene(const Json& scene);
    Probe& ProbeAt(std::string_view path);
    void Frames(int count, float dt = 0.02f);

    std::unique_ptr<World> world_;
    World& world;
    log::Capture log;
};

}  // namespace gf::test
