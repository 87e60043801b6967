/*
 * Probe callbacks and operations go through Record, which appends a line to one journal shared by
 * the whole process and then runs the hooks set for that name. Tests take the journal, which also
 * empties it, and compare the lines. The fixture registers the test types, points asset loading at
 * the test data and clears the journal before and after each test.
 */
#include "tests/scene/Probe.h"

#include "engine/core/Paths.h"

namespace gf::test {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

std::vector<std::string> TakeJournal() { return std::exchange(Journal(), {}); }

// Filters by suffix, so it drops "probe.OnUpdate" but keeps "probe.OnStart" and the stage entries
// such as "physics".
std::vector<std::string> TakeEvents() {
    std::vector<std::string> out;
    for (std::string& line : TakeJournal()) {
        const bool tick = line.ends_with(".OnUpdate") || line.ends_with(".OnLateUpdate") || line.ends_with(".OnFixedUpdate");
        if (!tick) out.push_back(std::move(line));
    }
    return out;
}

void Note(std::string entry) { Journal().push_back(std::move(entry)); }

void Probe::Reflect(TypeBuilder<Probe>& t) {
    t.Field("label", &Probe::label)
        .Field("number", &Probe::number)
        .Field("amount", &Probe::amount)
        .Field("text", &Probe::text)
        .Field("flag", &Probe::flag)
        .Field("target", &Probe::target)
        .Field("partner", &Probe::partner)
        .Field("onHit", &Probe::onHit)
        .Op("Hit", &Probe::Hit)
        .Op("Ping", &Probe::Ping)
        .Op("SetNumber", &Probe::SetNumber)
        .Op("SetAmount", &Probe::SetAmount)
        .Op("SetText", &Probe::SetText)
        .Op("SetFlag", &Probe::SetFlag)
        .Op("Pick", &Probe::Pick)
        .Op("Follow", &Probe::Follow);
}

void Probe::Record(const std::string& callback) {
    Note(label + "." + callback);
    if (auto it = once.find(callback); it != once.end()) {
        // The hook is moved out and erased before it runs, so it may set a new `once` hook for the
        // same callback without destroying itself.
        auto hook = std::move(it->second);
        once.erase(it);
        hook(*this);
    }
    if (auto it = on.find(callback); it != on.end()) it->second(*this);
}

void RegisterTestTypes() {
    Registry::Instance().Add<Probe>("Probe");
    Registry::Instance().Add<Tally>("Tally");
}

SceneTest::SceneTest() : world_(std::make_unique<World>()), world(*world_) {
    RegisterTestTypes();
    paths::SetAssetDir(GF_SCENE_TEST_DATA);
    log::SetEcho(false);
    Journal().clear();
}

SceneTest::~SceneTest() {
    // The world goes first, while the echo is still off and before the journal is cleared, so
    // nothing its teardown writes reaches the next test.
    world_.reset();
    log::SetEcho(true);
    Journal().clear();
}

void SceneTest::AddScene(const Json& scene) {
    SceneLoadResult result = world.AddSceneJson(scene, "test scene");
    // A failed assertion returns from this helper only; the calling test or constructor goes on.
    ASSERT_TRUE(result.ok) << (result.errors.empty() ? "" : result.errors.front());
}

Probe& SceneTest::ProbeAt(std::string_view path) {
    GameObject* go = world.FindByPath(path);
    Probe* probe = go ? go->GetComponent<Probe>() : nullptr;
    if (!probe) throw std::runtime_error("no probe at " + std::string(path));
    return *probe;
}

void SceneTest::Frames(int count, float dt) {
    for (int i = 0; i < count; ++i) world.Frame(dt);
}

}  // namespace gf::test
