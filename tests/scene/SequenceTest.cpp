// Timed sequences (each wait kind, nesting, stopping) and delayed calls by name.
#include <stdexcept>

#include "tests/scene/Probe.h"

namespace gf::test {
namespace {

using Lines = std::vector<std::string>;

class Sequences : public SceneTest {
protected:
    // The base fixture is built first, so `world` can already be used for `probe`. Tests start
    // after frame 1 with the game clock at 0.1, and the times in them count from there.
    Sequences() : probe(*world.CreateObject("Holder").AddComponent<Probe>()) {
        world.Frame(0.1f);  // past the probe's first frame
        TakeJournal();
    }
    unsigned long long frame() const { return world.time().frameCount; }
    Probe& probe;
};

Sequence ResumeAfter(WaitAwaiter wait, World* world, unsigned long long* resumedAt) {
    // Reports the frame of the resume through the pointer, so the variable behind it must outlive
    // the sequence's run.
    co_await wait;
    *resumedAt = world->time().frameCount;
}

struct WaitCase {
    const char* name;
    std::function<WaitAwaiter(World&)> wait;
    float timeScale;
    unsigned long long resumesAtFrame;  // 0: never within 30 frames
};

TEST_F(Sequences, EachWaitResumesAtItsFrame) {
    // Frames of 0.1 real seconds; the sequence starts between frames 1 and 2.
    const WaitCase cases[] = {
        {"game seconds", [](World&) { return Wait(0.3); }, 1.0f, 4},
        {"game seconds, half speed", [](World&) { return Wait(0.3); }, 0.5f, 7},
        {"game seconds, paused", [](World&) { return Wait(0.3); }, 0.0f, 0},
        {"real seconds, paused", [](World&) { return WaitRealtime(0.3); }, 0.0f, 4},
        {"next frame", [](World&) { return NextFrame(); }, 1.0f, 2},
        {"end of frame", [](World&) { return EndOfFrame(); }, 1.0f, 2},
        {"until", [](World& w) { return Until([&w] { return w.time().frameCount >= 5; }); }, 1.0f, 5},
    };
    // A wait counts from the clock after frame 1. Wait(0.3) at full speed starts at 0.1 and is due
    // at 0.4, in frame 4. At half speed a frame adds 0.05, so it starts at 0.05 and is due at
    // 0.35, in frame 7. A time scale of 0 stops the game clock but not WaitRealtime. End of frame
    // gives 2, as the sequence starts between frames.
    for (const WaitCase& c : cases) {
        // A world for each case, so that frame count and clock start afresh and the expected frame
        // numbers hold.
        World w;
        Probe* p = w.CreateObject("P").AddComponent<Probe>();
        w.time().timeScale = c.timeScale;
        w.Frame(0.1f);
        unsigned long long resumedAt = 0;
        SequenceHandle handle = p->StartSequence(ResumeAfter(c.wait(w), &w, &resumedAt));
        EXPECT_TRUE(handle.running()) << c.name;
        // 0 can mean "not yet" because no case resumes before frame 2.
        for (int i = 0; i < 30 && resumedAt == 0; ++i) w.Frame(0.1f);
        EXPECT_EQ(resumedAt, c.resumesAtFrame) << c.name;
        // Nothing follows the wait in ResumeAfter, so the sequence ends in the frame that resumes
        // it; only the paused case still runs.
        EXPECT_EQ(handle.running(), c.resumesAtFrame == 0) << c.name;
    }
}

Sequence Steps(std::string name) {
    Note(name + " 1");
    co_await NextFrame();
    Note(name + " 2");
}

Sequence Outer() {
    Note("outer 1");
    co_await Steps("inner");
    Note("outer 2");
    co_await Steps("second inner");
    Note("outer 3");
}

TEST_F(Sequences, RunAtOnceToTheirFirstWaitAndNest) {
    // StartSequence runs the body up to its first wait, even through a nested sequence, so both
    // entries exist before any frame.
    SequenceHandle handle = probe.StartSequence(Outer());
    EXPECT_EQ(TakeEvents(), (Lines{"outer 1", "inner 1"}));
    world.Frame(0.1f);
    // When the inner sequence ends, the outer one goes on in the same frame until the next wait,
    // which here lies inside the second inner one.
    EXPECT_EQ(TakeEvents(), (Lines{"inner 2", "outer 2", "second inner 1"}));
    world.Frame(0.1f);
    EXPECT_EQ(TakeEvents(), (Lines{"second inner 2", "outer 3"}));
    EXPECT_FALSE(handle.running());
    // The handle reports the end at once; the world's count is checked after a further frame.
    world.Frame(0.1f);
    EXPECT_EQ(world.runningSequenceCount(), 0u);
}

Sequence Throws() {
    // The wait comes first so that the exception is thrown during a frame and not inside
    // StartSequence.
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Sequence AwaitsThrowing() {
    co_await Throws();
    Note("after the failed inner one");
}

// The exception of the inner sequence ends the outer one as well, so the entry after its co_await
// is never written. The logged error carries both the exception's text and the name of the
// component type.
TEST_F(Sequences, AnExceptionEndsTheWholeChainWithALoggedError) {
    SequenceHandle handle = probe.StartSequence(AwaitsThrowing());
    world.Frame(0.1f);
    EXPECT_TRUE(log.Contains("boom", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Probe", LogLevel::Error));
    EXPECT_FALSE(handle.running());
    // Two more frames show that nothing of the chain resumes later.
    Frames(2, 0.1f);
    EXPECT_TRUE(TakeEvents().empty());
}

Sequence Forever(std::string name) {
    for (;;) {
        co_await NextFrame();
        Note(name);
    }
}

TEST_F(Sequences, StopByHandleByDeactivationAndByDestruction) {
    SequenceHandle byHandle = probe.StartSequence(Forever("by handle"));
    SequenceHandle byDisable = probe.StartSequence(Forever("component disabled"));
    world.Frame(0.1f);
    EXPECT_EQ(TakeEvents(), (Lines{"by handle", "component disabled"}));

    // From outside a sequence, a stop shows on the handle at once, with no frame in between.
    probe.StopSequence(byHandle);
    EXPECT_FALSE(byHandle.running());
    // Disabling only the component keeps its sequences.
    probe.SetEnabled(false);
    world.Frame(0.1f);
    EXPECT_EQ(TakeEvents(), (Lines{"probe.OnDisable", "component disabled"}));
    probe.SetEnabled(true);

    // Deactivating the object stops them for good, even once it is active again.
    probe.gameObject().SetActive(false);
    probe.gameObject().SetActive(true);
    Frames(2, 0.1f);
    // Switching the object off and on writes entries such as probe.OnDisable too, so this looks
    // for the one unwanted line instead of comparing the whole list.
    for (const std::string& line : TakeEvents()) EXPECT_NE(line, "component disabled");
    EXPECT_FALSE(byDisable.running());

    // Disabled first, deactivated after: the deactivation still stops it.
    SequenceHandle disabledThenDeactivated = probe.StartSequence(Forever("disabled, then deactivated"));
    // With the component already disabled, the deactivation cannot depend on an enabled component
    // to end the sequence.
    probe.SetEnabled(false);
    probe.gameObject().SetActive(false);
    EXPECT_FALSE(disabledThenDeactivated.running());
    probe.gameObject().SetActive(true);
    probe.SetEnabled(true);

    SequenceHandle byDestroy = probe.StartSequence(Forever("destroyed"));
    // The handle is checked after a frame, when the removal is complete. The count of 0 then
    // covers every sequence started in this test.
    world.Destroy(&probe.gameObject());
    world.Frame(0.1f);
    EXPECT_FALSE(byDestroy.running());
    EXPECT_EQ(world.runningSequenceCount(), 0u);
}

Sequence StopsItself(Probe* p) {
    // The wait is needed: p->handle is assigned only after StartSequence returns, and that call
    // runs the body up to this point.
    co_await NextFrame();
    p->handle.Stop();
    Note("after stop");  // runs: a stop takes effect at the next wait
    co_await NextFrame();
    Note("never");
}

TEST_F(Sequences, ASequenceCanStopItselfAndOthers) {
    probe.handle = probe.StartSequence(StopsItself(&probe));
    SequenceHandle other = probe.StartSequence(Forever("other"));
    Frames(3, 0.1f);
    // The first frame gives "after stop" and "other", the next two only "other", so one sequence
    // stopping itself does not disturb its neighbour.
    EXPECT_EQ(TakeEvents(), (Lines{"after stop", "other", "other", "other"}));
    EXPECT_FALSE(probe.handle.running());

    probe.StopAllSequences();
    world.Frame(0.1f);
    EXPECT_TRUE(TakeEvents().empty());
    EXPECT_FALSE(other.running());
}

TEST_F(Sequences, StartFromCreationButNotOnAnInactiveObject) {
    GameObject& off = world.CreateObject("Off");
    off.SetActive(false);
    Probe* early = off.AddComponent<Probe>();
    // The hook can be set after AddComponent because OnCreate does not run while the object is
    // inactive; it comes with the first activation below.
    early->on["OnCreate"] = [](Probe& p) { p.handle = p.StartSequence(Steps("from creation")); };
    // The refused start returns a handle that tests false, and not even the body's first step
    // runs, as the last check shows.
    EXPECT_FALSE(early->StartSequence(Steps("while inactive")));
    EXPECT_TRUE(log.Contains("cannot start a timed sequence while inactive", LogLevel::Warning));

    off.SetActive(true);
    // Checked before any frame: activation runs OnCreate, and its hook starts the sequence, within
    // the SetActive call.
    EXPECT_TRUE(early->handle.running());
    world.Frame(0.1f);
    const Lines journal = TakeEvents();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "from creation 2"), journal.end());
    EXPECT_EQ(std::find(journal.begin(), journal.end(), "while inactive 1"), journal.end());
}

// ---------------------------------------------------------------- delayed calls

TEST_F(Sequences, DelayedCallsRunOnTheGameClockByName) {
    probe.Invoke("Hit", 0.25);  // game clock 0.1 → due at 0.35
    EXPECT_TRUE(probe.IsInvoking("Hit"));
    // These two frames bring the clock to 0.3, short of 0.35; the third reaches 0.4 and runs the
    // call.
    Frames(2, 0.1f);
    EXPECT_TRUE(TakeEvents().empty());
    world.Frame(0.1f);
    EXPECT_EQ(TakeEvents(), (Lines{"probe.Hit"}));
    EXPECT_FALSE(probe.IsInvoking("Hit"));

    // Paused clock: nothing is due.
    world.time().timeScale = 0.0f;
    // The clock stands still at 0.4, so the call is due at about 0.5 however many frames pass, and
    // one frame at normal speed gets there.
    probe.Invoke("Hit", 0.1);
    Frames(5, 0.1f);
    EXPECT_TRUE(TakeEvents().empty());
    world.time().timeScale = 1.0f;
    world.Frame(0.1f);
    EXPECT_EQ(TakeEvents(), (Lines{"probe.Hit"}));
}

TEST_F(Sequences, DelayedCallsRunInDueOrderAndCanBeCancelled) {
    // Ping is queued first but due last. One frame of 0.3 passes both due times, and the calls
    // still run in order of time, Hit before Ping.
    probe.Invoke("Ping", 0.2);
    probe.Invoke("Hit", 0.1);
    probe.Invoke("SetNumber", 0.1);
    // Cancelling by name leaves the other waiting calls alone; the call without a name below drops
    // all of them.
    probe.CancelInvoke("SetNumber");
    world.Frame(0.3f);
    EXPECT_EQ(TakeEvents(), (Lines{"probe.Hit", "probe.Ping"}));

    probe.Invoke("Hit", 0.1);
    probe.Invoke("Ping", 0.1);
    probe.CancelInvoke();
    EXPECT_FALSE(probe.IsInvoking(""));
    world.Frame(0.3f);
    EXPECT_TRUE(TakeEvents().empty());

    // A call due in the same frame as an earlier one that cancels it does not run.
    probe.once["Hit"] = [](Probe& p) { p.CancelInvoke("Ping"); };
    probe.Invoke("Hit", 0.1);
    probe.Invoke("Ping", 0.1);
    world.Frame(0.3f);
    EXPECT_EQ(TakeEvents(), (Lines{"probe.Hit"}));
}

TEST_F(Sequences, DelayedCallsNeedAKnownOperationAndALiveTarget) {
    // The name is checked when the call is made: the error is logged at once and nothing is
    // queued.
    probe.Invoke("Fly", 0.1);
    EXPECT_TRUE(log.Contains("has no operation 'Fly'", LogLevel::Error));
    EXPECT_FALSE(probe.IsInvoking("Fly"));

    probe.Invoke("Hit", 0.25);  // due two frames after the removal
    world.Destroy(&probe.gameObject());
    // The object is removed in the first frame, at 0.2, and the due time of 0.35 passes in the
    // third. Four frames therefore cover the moment when the call would have run.
    Frames(4, 0.1f);
    for (const std::string& line : TakeEvents()) EXPECT_NE(line, "probe.Hit");
}

}  // namespace
}  // namespace gf::test
