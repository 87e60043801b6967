// The frame order of Component.h, creation before first frames, inactive objects, destroy
// versus end of frame, removal while callbacks change the scene, fixed steps on the scaled
// clock, and the main-thread dispatcher.
#include <stdexcept>
#include <thread>

#include "engine/core/Json.h"
#include "tests/scene/Probe.h"

namespace gf::test {
namespace {

using Lines = std::vector<std::string>;

// The label is taken by value so that the coroutine holds its own copy; a reference could dangle
// by the time it resumes. The part before the first co_await runs inside StartSequence, which is
// why "a.seq started" comes before b.OnStart.
Sequence RecordSteps(std::string label) {
    Note(label + ".seq started");
    co_await NextFrame();
    Note(label + ".seq next frame");
    co_await EndOfFrame();
    Note(label + ".seq end of frame");
}

class FrameOrder : public SceneTest {};

TEST_F(FrameOrder, OneFrameRunsInTheDocumentedOrder) {
    world.AddSystem<StageProbe>();
    AddScene({{"objects", {{{"name", "A"}, {"components", {{{"type", "Probe"}, {"label", "a"}}}}},
                           {{"name", "B"}, {"components", {{{"type", "Probe"}, {"label", "b"}}}}}}}});
    // AddScene creates and enables at once, without a frame, and finishes A before it turns to B.
    EXPECT_EQ(TakeJournal(), (Lines{"a.OnCreate", "a.OnEnable", "b.OnCreate", "b.OnEnable"}));

    Probe& a = ProbeAt("A");
    a.on["OnStart"] = [](Probe& p) { p.StartSequence(RecordSteps(p.label)); };
    // The fixed step comes before the first OnStart, so this frame shows "physics" but no
    // OnFixedUpdate: a component gets fixed ticks only once it has started.
    world.Frame(0.02f);
    EXPECT_EQ(TakeJournal(), (Lines{"input", "physics", "a.OnStart", "a.seq started", "b.OnStart", "a.OnUpdate",
                                    "b.OnUpdate", "a.OnLateUpdate", "b.OnLateUpdate", "render", "frame end"}));

    a.on["OnUpdate"] = [](Probe& p) {
        // A delay of 0 still does not call Hit on the spot. It runs after the OnUpdate ticks of
        // this frame, ahead of the sequence that waited for the next frame.
        p.Invoke("Hit", 0.0);
        p.world().Destroy(p.world().FindByPath("B"));
    };
    world.Frame(0.02f);
    // B is destroyed by A's tick but keeps ticking until the frame's removal point.
    EXPECT_EQ(TakeJournal(),
              (Lines{"input", "a.OnFixedUpdate", "b.OnFixedUpdate", "physics", "a.OnUpdate", "b.OnUpdate", "a.Hit",
                     "a.seq next frame", "a.OnLateUpdate", "b.OnLateUpdate", "b.OnDisable", "b.OnDestroy", "render",
                     "a.seq end of frame", "frame end"}));
}

TEST_F(FrameOrder, EveryActiveObjectOfALoadedSceneIsCreatedBeforeAnyFirstFrame) {
    world.SetBuildList({"scenes/lifecycle.json"});
    ASSERT_TRUE(world.LoadSceneNow(0).ok);
    // Creation sees the whole scene with its references resolved.
    const Lines created = TakeJournal();
    // Parents come before their children. "off" is created but not enabled, as its component is
    // disabled, and the inactive Hidden object leaves no line at all.
    EXPECT_EQ(created, (Lines{"root.OnCreate", "root.OnEnable", "child.OnCreate", "child.OnEnable",
                              "grandchild.OnCreate", "grandchild.OnEnable", "off.OnCreate", "other.OnCreate",
                              "other.OnEnable"}));
    EXPECT_EQ(ProbeAt("Root").partner.get(), &ProbeAt("Root/Child/Grandchild"));

    world.Frame(0.02f);
    const Lines first = TakeJournal();
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 4),
              (Lines{"root.OnStart", "child.OnStart", "grandchild.OnStart", "other.OnStart"}));
    for (const std::string& line : first) {
        EXPECT_EQ(line.find("hidden"), std::string::npos) << "an inactive object was called: " << line;
        EXPECT_EQ(line.find("off.OnUpdate"), std::string::npos) << "a disabled component ticked";
    }
}

TEST_F(FrameOrder, InactiveObjectsAreCreatedWhenFirstActivated) {
    world.SetBuildList({"scenes/lifecycle.json"});
    ASSERT_TRUE(world.LoadSceneNow(0).ok);
    // Frames alone must not create an inactive object. Had Hidden been created here, its OnCreate
    // would be thrown away with this journal and missing from the one taken after SetActive.
    Frames(3);
    TakeJournal();
    GameObject* hidden = world.FindByPath("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_EQ(world.FindByName("Hidden"), nullptr);
    EXPECT_NE(world.FindByName("Hidden", true), nullptr);

    // Activation creates and enables the whole subtree inside the call, parent first; OnStart
    // waits for the next frame.
    hidden->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Lines{"hidden.OnCreate", "hidden.OnEnable", "hidden child.OnCreate", "hidden child.OnEnable"}));
    world.Frame(0.02f);
    Lines next;
    for (const std::string& line : TakeJournal())
        if (line.rfind("hidden", 0) == 0) next.push_back(line);
    EXPECT_EQ(next, (Lines{"hidden.OnStart", "hidden child.OnStart", "hidden.OnUpdate", "hidden child.OnUpdate",
                           "hidden.OnLateUpdate", "hidden child.OnLateUpdate"}));

    // Deactivating and activating again: no second creation or first frame.
    hidden->SetActive(false);
    hidden->SetActive(true);
    world.Frame(0.02f);
    const Lines again = TakeJournal();
    EXPECT_EQ(std::count(again.begin(), again.end(), "hidden.OnCreate"), 0);
    EXPECT_EQ(std::count(again.begin(), again.end(), "hidden.OnStart"), 0);
    EXPECT_EQ(std::count(again.begin(), again.end(), "hidden.OnUpdate"), 1);

    // A disabled component on an active object was created but gets nothing else until enabled.
    Probe& off = ProbeAt("Other");
    EXPECT_FALSE(off.IsActiveAndEnabled());
    off.SetEnabled(true);
    world.Frame(0.02f);
    const Lines enabled = TakeJournal();
    // SetEnabled calls OnEnable at once, so it is the first line, and OnStart, held back while the
    // component was disabled, follows in the frame.
    EXPECT_EQ(enabled.front(), "off.OnEnable");
    EXPECT_NE(std::find(enabled.begin(), enabled.end(), "off.OnStart"), enabled.end());
}

Sequence CountAtEndOfFrame(World* world, std::size_t* count) {
    co_await EndOfFrame();
    *count = world->FindObjectsWithTag("bottle").size();
}

TEST_F(FrameOrder, DestroyedObjectsAreFoundUntilRemovalAndGoneAtTheEndOfTheFrame) {
    AddScene({{"objects",
               {{{"name", "Shooter"}, {"components", {{{"type", "Probe"}, {"label", "shooter"}}}}},
                {{"name", "Bottle1"}, {"tag", "bottle"}, {"components", {{{"type", "Probe"}, {"label", "b1"}}}}},
                {{"name", "Bottle2"}, {"tag", "bottle"}}}}});
    world.Frame(0.02f);
    Probe& shooter = ProbeAt("Shooter");
    Ref<GameObject> bottle = world.FindByPath("Bottle1");
    std::size_t seenLate = 0, seenAtEnd = 99;
    shooter.once["OnUpdate"] = [&](Probe& p) {
        // Destroy only marks the object: the Ref stays true and tag searches still return it until
        // removal, which falls between OnLateUpdate and the end-of-frame sequences. Hence 2
        // bottles in the late tick and 1 at the end.
        p.world().Destroy(bottle.get());
        p.StartSequence(CountAtEndOfFrame(&p.world(), &seenAtEnd));
    };
    shooter.once["OnLateUpdate"] = [&](Probe& p) {
        seenLate = p.world().FindObjectsWithTag("bottle").size();
        EXPECT_TRUE(bottle && bottle->destroyed());
    };
    world.Frame(0.02f);
    EXPECT_EQ(seenLate, 2u);
    EXPECT_EQ(seenAtEnd, 1u);
    EXPECT_FALSE(bottle);

    // Destroyed by an end-of-frame sequence: gone before the next frame's ticks.
    TakeJournal();
    Ref<GameObject> victim = world.FindByPath("Shooter");
    // The world goes in as a parameter, which the coroutine copies, rather than as a capture: the
    // lambda object is a temporary and is gone before the sequence resumes.
    shooter.StartSequence([](World* w) -> Sequence {
        co_await EndOfFrame();
        w->Destroy(w->FindByPath("Shooter"));
    }(&world));
    world.Frame(0.02f);
    // Removal happens again after the end-of-frame sequences, so the object goes in the same
    // frame. The reference shooter must not be used from here on.
    EXPECT_FALSE(victim);
    const Lines journal = TakeJournal();
    EXPECT_EQ(journal.back(), "shooter.OnDestroy");
}

// One clock setting and the steps it should give: frames x dt x timeScale / 0.02, with at most 8
// steps in a frame. At half speed 6 x 0.02 x 0.5 = 0.06 s gives 3; a frame of 0.5 s is worth 25
// steps but gets 8, so two give 16.
struct FixedCase {
    const char* name;
    float timeScale;
    float dt;
    int frames;
    int expectedSteps;
};

TEST_F(FrameOrder, FixedStepsFollowTheScaledClock) {
    const FixedCase cases[] = {
        {"one per frame", 1.0f, 0.02f, 5, 5},
        {"half speed", 0.5f, 0.02f, 6, 3},
        {"paused", 0.0f, 0.02f, 5, 0},
        {"two per frame", 1.0f, 0.04f, 3, 6},
        {"capped at 8 per frame, the rest dropped", 1.0f, 0.5f, 2, 16},
        {"every other frame", 1.0f, 0.01f, 6, 3},
    };
    for (const FixedCase& c : cases) {
        World w;
        StageProbe& stages = w.AddSystem<StageProbe>();
        w.time().timeScale = c.timeScale;
        Probe* probe = w.CreateObject("P").AddComponent<Probe>();
        float deltaInside = 0.0f;
        // Inside a fixed step deltaTime reads as the fixed step's length; by the end of the frame
        // it is the scaled frame time again.
        probe->on["OnFixedUpdate"] = [&](Probe& p) { deltaInside = p.world().time().deltaTime; };
        w.Frame(0.0f);  // the probe's first frame, so that it ticks from the first step
        for (int i = 0; i < c.frames; ++i) w.Frame(c.dt);
        const auto fixedTicks = std::count(Journal().begin(), Journal().end(), "probe.OnFixedUpdate");
        EXPECT_EQ(stages.fixedSteps, c.expectedSteps) << c.name;
        EXPECT_EQ(fixedTicks, c.expectedSteps) << c.name;
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(deltaInside, w.time().fixedDeltaTime) << c.name;
        }
        EXPECT_FLOAT_EQ(w.time().deltaTime, c.dt * c.timeScale) << c.name;
        // The journal outlives each case's world, so it is emptied here; otherwise the half-speed
        // case would count 5 + 3 ticks.
        TakeJournal();
    }
}

class Removal : public SceneTest {};

TEST_F(Removal, CallbacksMayChangeTheSubtreeBeingRemoved) {
    AddScene(R"({"objects": [{"name": "P", "components": [{"type": "Probe", "label": "p"}], "children": [
                    {"name": "C1", "components": [{"type": "Probe", "label": "c1"}]},
                    {"name": "C2", "components": [{"type": "Probe", "label": "c2"}]}]},
                 {"name": "Other"}]})"_json);
    world.Frame(0.02f);
    GameObject* p = world.FindByPath("P");
    ProbeAt("P/C1").once["OnDestroy"] = [p](Probe& probe) {
        probe.world().CreateObject("Late", p).AddComponent<Probe>();  // never active: its parent is dying
        probe.world().FindByPath("P/C2")->SetParent(nullptr);         // moved out while dying
    };
    Ref<GameObject> c2 = world.FindByPath("P/C2");
    TakeEvents();
    world.Destroy(p);
    world.Frame(0.02f);
    // All OnDisable calls come before the first OnDestroy, so C2 is already disabled when C1's
    // hook moves it out, and it is destroyed all the same. The probe on Late was never created, so
    // it leaves no line.
    EXPECT_EQ(TakeEvents(), (Lines{"p.OnDisable", "c1.OnDisable", "c2.OnDisable", "p.OnDestroy", "c1.OnDestroy", "c2.OnDestroy"}));
    EXPECT_FALSE(c2);
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots().front()->name, "Other");
}

class CountsLateTicks : public Component {
public:
    int late = 0;

protected:
    void OnLateUpdate() override { ++late; }
};

int Count(const Lines& lines, const std::string& entry) { return int(std::count(lines.begin(), lines.end(), entry)); }

TEST_F(Removal, TickListsStayExactWhileComponentsComeAndGo) {
    GameObject& rack = world.CreateObject("Rack");
    std::vector<Probe*> probes;
    for (int i = 0; i < 300; ++i) {
        probes.push_back(world.CreateObject("Slot" + std::to_string(i), &rack).AddComponent<Probe>());
        probes.back()->label = "p" + std::to_string(i);
    }
    CountsLateTicks* lateOnly = world.CreateObject("Late").AddComponent<CountsLateTicks>();
    world.Frame(0.02f);
    EXPECT_EQ(lateOnly->late, 1);
    TakeJournal();

    // p0 disables p1 before its turn and destroys every other slot; all within one walk.
    probes[0]->once["OnUpdate"] = [&](Probe& p) {
        // Disabling takes effect at once, even within the walk over the same callback, whereas
        // destroying waits for removal.
        probes[1]->SetEnabled(false);
        // The even slots from 2 to 298 are 149 objects, which leaves 300 - 149 = 151 children; p0
        // survives because the loop starts at 2.
        for (int i = 2; i < 300; i += 2) p.world().Destroy(&probes[std::size_t(i)]->gameObject());
    };
    world.Frame(0.02f);
    const Lines during = TakeJournal();
    EXPECT_EQ(Count(during, "p1.OnUpdate"), 0);
    EXPECT_EQ(Count(during, "p2.OnUpdate"), 1);  // destroyed ones tick until removal
    EXPECT_EQ(rack.children().size(), 151u);

    probes[1]->SetEnabled(true);
    // Off and on again with no frame between: p3 has to stay listed exactly once, neither lost nor
    // ticked twice.
    probes[3]->SetEnabled(false);
    probes[3]->SetEnabled(true);
    world.Frame(0.02f);
    const Lines after = TakeJournal();
    for (int i = 0; i < 300; ++i) {
        const bool alive = i < 2 || i % 2 == 1;
        EXPECT_EQ(Count(after, "p" + std::to_string(i) + ".OnUpdate"), alive ? 1 : 0) << i;
    }
    EXPECT_EQ(lateOnly->late, 3);
    EXPECT_EQ(world.FindObjectsOfType<Probe>().size(), 151u);
}

class Callbacks : public SceneTest {};

TEST_F(Callbacks, AThrowingOneIsLoggedAndTheFrameGoesOn) {
    AddScene(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a",
                               "onHit": [{"target": "A", "component": "Probe", "op": "Ping"},
                                         {"target": "B", "component": "Probe", "op": "Hit"}]}]},
                             {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})"_json);
    Probe& a = ProbeAt("A");
    const auto fail = [](Probe&) { throw std::runtime_error("bad"); };
    a.once["OnStart"] = fail;
    a.once["OnUpdate"] = fail;
    a.once["Ping"] = fail;
    a.Invoke("Ping", 0.0);
    world.dispatcher().Post([] { throw std::runtime_error("posted"); });
    world.Frame(0.02f);
    EXPECT_TRUE(log.Contains("Probe.OnStart on 'A' threw: bad", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Probe.OnUpdate on 'A' threw: bad", LogLevel::Error));
    EXPECT_TRUE(log.Contains("Probe.Ping on 'A' threw: bad", LogLevel::Error));
    EXPECT_TRUE(log.Contains("work posted to the main thread threw: posted", LogLevel::Error));
    const Lines journal = TakeJournal();
    // A throw ends only the callback it came from: B still gets its OnUpdate, and A itself its
    // OnLateUpdate.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b.OnUpdate"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnLateUpdate"), 1);

    // The earlier hook was used up in the frame, so it is set again for a second route, the action
    // list. "a.Ping" is still among the events because the line is written before the hook throws,
    // and the list goes on to B.
    a.once["Ping"] = fail;
    a.onHit.Invoke();
    EXPECT_TRUE(log.Contains("action A.Probe.Ping threw: bad", LogLevel::Error));
    EXPECT_EQ(TakeEvents(), (Lines{"a.Ping", "b.Hit"}));
}

// Worlds may end in any order. Here outer goes while newer is current, so a world that merely put
// back the one before it would leave Current pointing at the dead outer at the end.
TEST(Worlds, CurrentIsTheNewestOneStillAlive) {
    auto outer = std::make_unique<World>();
    {
        World inner;
        EXPECT_EQ(World::Current(), &inner);
    }
    EXPECT_EQ(World::Current(), outer.get());
    auto newer = std::make_unique<World>();
    outer.reset();
    EXPECT_EQ(World::Current(), newer.get());
    newer.reset();
    EXPECT_EQ(World::Current(), nullptr);
}

TEST(Dispatcher, WorkFromOtherThreadsRunsOnTheMainThreadAtTheStartOfTheFrame) {
    World world;
    std::vector<int> ran;
    const std::thread::id mainThread = std::this_thread::get_id();
    bool allOnMain = true;
    std::thread poster([&] {
        for (int i = 0; i < 100; ++i)
            world.dispatcher().Post([&, i] {
                ran.push_back(i);
                allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            });
    });
    // Once the poster is joined all 100 items are queued, and an empty list shows that Post itself
    // runs nothing. It also puts them ahead of the item posted next.
    poster.join();
    EXPECT_TRUE(ran.empty());
    world.dispatcher().Post([&] { world.dispatcher().Post([&] { ran.push_back(-1); }); });
    world.Frame(0.02f);
    // Work runs in the order posted, 0 to 99. A -1 run too early would raise the size to 101.
    ASSERT_EQ(ran.size(), 100u);
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
    EXPECT_TRUE(allOnMain);
    // Posted while draining: the next frame.
    world.Frame(0.02f);
    EXPECT_EQ(ran.back(), -1);
}

}  // namespace
}  // namespace gf::test
