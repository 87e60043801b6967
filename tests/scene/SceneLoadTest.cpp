// Scene loads by build index: at the end of the frame, kept objects, bad requests, and
// loads in the background with progress.
#include <chrono>
#include <thread>

#include "tests/scene/Probe.h"

namespace gf::test {
namespace {

using Lines = std::vector<std::string>;

class SceneLoads : public SceneTest {
protected:
    // Build indices are positions in this list: 0 is the scene loaded here, 1 the one most tests
    // switch to, and 2 a file that is not valid JSON. Keeper can be marked only after the load has
    // created it. The frame then takes the scene past its first OnStart, and the entries so far
    // are dropped.
    SceneLoads() {
        world.SetBuildList({"scenes/first.json", "scenes/second.json", "scenes/broken.json"});
        EXPECT_TRUE(world.LoadSceneNow(0).ok);
        world.DontDestroyOnLoad(world.FindByPath("Keeper"));
        world.Frame(0.1f);
        TakeEvents();
    }
    bool Contains(const Lines& lines, const std::string& entry) {
        return std::find(lines.begin(), lines.end(), entry) != lines.end();
    }
};

// Waits before it writes, so starting it leaves no entry and each later frame adds one. The name
// is taken by value because the coroutine outlives the call that passes it, and a reference to a
// temporary would dangle.
Sequence Forever(std::string name) {
    for (;;) {
        co_await NextFrame();
        Note(name);
    }
}

TEST_F(SceneLoads, ByIndexAtTheEndOfTheFrameKeepingMarkedObjects) {
    EXPECT_EQ(world.activeSceneIndex(), 0);
    EXPECT_EQ(world.activeSceneName(), "First");
    // The address is kept to show later that the same component survives the switch, not a new one
    // with the same path.
    Probe* keeper = &ProbeAt("Keeper");
    SequenceHandle kept = keeper->StartSequence(Forever("kept sequence"));
    ProbeAt("Level1").once["OnUpdate"] = [](Probe& p) { p.world().LoadScene(1); };

    world.Frame(0.1f);
    // The load asked for in OnUpdate waits until the sequences of that frame have run. Then the
    // whole old scene is disabled before any of it is destroyed, and the new one is created and
    // enabled. Its OnStart comes in the next frame.
    EXPECT_EQ(TakeEvents(), (Lines{"kept sequence", "level.OnDisable", "part.OnDisable", "level.OnDestroy",
                                   "part.OnDestroy", "menu.OnCreate", "menu.OnEnable"}));
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.activeSceneName(), "Second");
    // The switch ends the frame, so the time since the load is still 0 here and becomes 0.1 after
    // the next frame.
    EXPECT_DOUBLE_EQ(world.time().timeSinceSceneLoad(), 0.0);
    EXPECT_EQ(world.FindByPath("Level1"), nullptr);
    EXPECT_EQ(&ProbeAt("Keeper"), keeper);

    world.Frame(0.1f);
    EXPECT_EQ(TakeEvents(), (Lines{"menu.OnStart", "kept sequence"}));
    EXPECT_TRUE(kept.running());
    EXPECT_NEAR(world.time().timeSinceSceneLoad(), 0.1, 1e-6);
}

// LoadSceneNow inside a callback reports failure and logs an error, yet the request is not lost:
// the scene is active once the frame has ended.
TEST_F(SceneLoads, AtOnceFromACallbackWaitsForTheEndOfTheFrame) {
    SceneLoadResult result;
    ProbeAt("Level1").once["OnUpdate"] = [&](Probe& p) { result = p.world().LoadSceneNow(1); };
    world.Frame(0.1f);
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(log.Contains("cannot be loaded at once from a callback", LogLevel::Error));
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_NE(world.FindByPath("Menu"), nullptr);
}

TEST_F(SceneLoads, AtOnceFromACallbackOfAnAtOnceLoadWaitsToo) {
    SceneLoadResult inner;
    // Level1 is destroyed by the outer load below, so this asks for a scene in the middle of a
    // switch that no frame has started.
    ProbeAt("Level1").once["OnDestroy"] = [&](Probe& p) { inner = p.world().LoadSceneNow(1); };
    EXPECT_TRUE(world.LoadSceneNow(1).ok);
    EXPECT_FALSE(inner.ok);
    EXPECT_TRUE(log.Contains("cannot be loaded at once from a callback", LogLevel::Error));
    // No frame runs after the outer load, so a single Menu shows that the inner call did not
    // create a second one on the spot.
    EXPECT_EQ(world.FindAllByName("Menu", true).size(), 1u);
}

// Each index is tried both at once and at the end of a frame. 7 and -1 lie outside the list of
// three; 2 is in it, but its file cannot be parsed. In all cases the old scene's objects must
// remain, not just its index.
TEST_F(SceneLoads, BadRequestsKeepTheCurrentScene) {
    struct Case {
        int index;
        const char* logged;
    } const cases[] = {{7, "no scene with build index 7"}, {-1, "no scene with build index -1"}, {2, "broken.json is not valid JSON"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(world.LoadSceneNow(c.index).ok) << c.index;
        EXPECT_TRUE(log.Contains(c.logged, LogLevel::Error)) << c.logged;
        world.LoadScene(c.index);
        world.Frame(0.1f);
        EXPECT_EQ(world.activeSceneIndex(), 0) << c.index;
        EXPECT_NE(world.FindByPath("Level1/Part"), nullptr) << c.index;
    }
}

struct BackgroundLoad {
    std::vector<float> progress;
    unsigned long long doneAtFrame = 0;
};

// Runs frames until the load is done (the file is read on another thread).
BackgroundLoad RunUntilDone(World& world, const std::shared_ptr<AsyncOperation>& op) {
    BackgroundLoad out;
    // The limit keeps a load that never finishes from hanging the test, so callers check op->done
    // afterwards. With 200 microseconds of sleep per round, the reading thread gets at least a
    // second before the loop gives up.
    for (int i = 0; i < 5000 && !op->done; ++i) {
        // Sampled before the frame, so the list holds values from before completion, and it stays
        // empty if the operation is already done at the call.
        out.progress.push_back(op->progress);
        world.Frame(0.02f);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    out.doneAtFrame = world.time().frameCount;
    return out;
}

// Holds its own share of the operation, so that it lives as long as the wait. The scene index is
// read on resuming, which puts the scene active at that moment into the entry.
Sequence NoteWhenLoaded(std::shared_ptr<AsyncOperation> op, World* world) {
    co_await WaitFor(op);
    Note("waited, scene " + std::to_string(world->activeSceneIndex()) + (op->failed ? " failed" : " done"));
}

TEST_F(SceneLoads, InTheBackgroundWithProgressAndADoneFlag) {
    std::shared_ptr<AsyncOperation> op = world.LoadSceneAsync(1);
    // The waiter runs on Keeper because a sequence on Level1 would end with its object when the
    // scene switches.
    ProbeAt("Keeper").StartSequence(NoteWhenLoaded(op, &world));
    BackgroundLoad load = RunUntilDone(world, op);
    ASSERT_TRUE(op->done);
    EXPECT_FALSE(op->failed);
    EXPECT_FLOAT_EQ(op->progress, 1.0f);
    EXPECT_TRUE(std::is_sorted(load.progress.begin(), load.progress.end()));
    EXPECT_GE(load.progress.front(), 0.0f);
    EXPECT_EQ(world.activeSceneIndex(), 1);
    EXPECT_EQ(world.FindByPath("Level1"), nullptr);

    // One more frame after the switch, for the waiter to resume and for the new scene's OnStart.
    world.Frame(0.02f);
    const Lines events = TakeEvents();
    EXPECT_TRUE(Contains(events, "waited, scene 1 done"));
    EXPECT_TRUE(Contains(events, "menu.OnStart"));
}

TEST_F(SceneLoads, AFailedBackgroundLoadIsDoneAndReleasesItsWaiters) {
    std::shared_ptr<AsyncOperation> badIndex = world.LoadSceneAsync(9);
    // An index outside the list fails within the call itself; the broken file below fails only
    // after frames have run.
    EXPECT_TRUE(badIndex->done && badIndex->failed);

    std::shared_ptr<AsyncOperation> broken = world.LoadSceneAsync(2);
    ProbeAt("Keeper").StartSequence(NoteWhenLoaded(broken, &world));
    RunUntilDone(world, broken);
    ASSERT_TRUE(broken->done);
    EXPECT_TRUE(broken->failed);
    EXPECT_FALSE(broken->switched) << "the current scene stays";
    // Progress stays below 1 on failure, so waiting code must look at `done` and not at a full
    // progress value.
    EXPECT_LT(broken->progress, 1.0f);
    EXPECT_EQ(world.activeSceneIndex(), 0);
    world.Frame(0.02f);
    EXPECT_TRUE(Contains(TakeEvents(), "waited, scene 0 failed"));
}

TEST_F(SceneLoads, AnAbandonedBackgroundLoadNeverSwitchesTheScene) {
    std::shared_ptr<AsyncOperation> unwanted = world.LoadSceneAsync(1);
    world.AbandonSceneLoad(unwanted);
    // Abandoning marks the operation done and failed at once, without waiting for its file to be
    // read.
    EXPECT_TRUE(unwanted->done && unwanted->failed);
    std::shared_ptr<AsyncOperation> wanted = world.LoadSceneAsync(0);
    RunUntilDone(world, wanted);
    // Fifty rounds with 2 milliseconds of sleep give the abandoned read at least 100 milliseconds
    // to finish and to show that it has no effect.
    for (int i = 0; i < 50; ++i) {  // the abandoned parse finishes too, and is dropped
        world.Frame(0.02f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Scene 0 was active before and is loaded again, so the index alone would not prove that a
    // load took place; `switched` does.
    EXPECT_TRUE(wanted->switched && !wanted->failed);
    EXPECT_FALSE(unwanted->switched);
    EXPECT_EQ(world.activeSceneIndex(), 0);
}

}  // namespace
}  // namespace gf::test
