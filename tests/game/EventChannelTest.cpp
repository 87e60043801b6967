// Event channels and listeners: order of responses, changes of the listener list while a
// channel is raised, and listeners that go away with their scene objects.
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/scene/Registry.h"
#include "game/state/GameEvent.h"
#include "game/state/GameEventListener.h"
#include "tests/game/StateTestFixture.h"

namespace glassfire::test {
namespace {

// Loads small JSON scenes whose listeners answer one shared channel, raises it, and compares the
// order in which the responses ran. Each response records its object's name in this list and may
// then disable listeners, so the channel's list changes in the middle of a raise. The list is
// global because the scene loader creates the probes, which have no link back to the test. Raise
// empties it before each raise and returns what was added.
std::vector<std::string> g_calls;

// Bound in listener responses: records its label, or stops listeners.
class ResponseProbe : public gf::Component {
public:
    std::string label;
    void Record() { g_calls.push_back(label); }
    // Disables the listener on the object of that name (itself included).
    void StopListener(const std::string& objectName) {
        // The lookups are used unchecked, so the name must belong to a present object that carries
        // a listener.
        world().FindByName(objectName)->GetComponent<GameEventListener>()->SetEnabled(false);
    }
    static void Reflect(gf::TypeBuilder<ResponseProbe>& t) {
        // The scene text refers to these names as strings, so a change here has to be repeated in
        // ListenerObject.
        t.Field("label", &ResponseProbe::label).Op("Record", &ResponseProbe::Record).Op("StopListener", &ResponseProbe::StopListener);
    }
};

// One root object listening to "Channel": records its name, then stops the listeners named.
std::string ListenerObject(const std::string& name, const std::vector<std::string>& stops = {}) {
    // Record comes first, so an object that stops itself still shows up in the raise that stops
    // it. ListenerObject("C", {"B"}) yields Record on C, then StopListener with "B". The doubled
    // braces are fmt's escape for single ones.
    std::string actions = fmt::format(R"({{"target": "{0}", "component": "ResponseProbe", "op": "Record"}})", name);
    for (const std::string& s : stops)
        actions += fmt::format(R"(, {{"target": "{}", "component": "ResponseProbe", "op": "StopListener", "arg": "{}"}})", name, s);
    return fmt::format(R"({{"name": "{0}", "components": [{{"type": "ResponseProbe", "label": "{0}"}},
        {{"type": "GameEventListener", "Event": "Channel", "Response": [{1}]}}]}})",
                       name, actions);
}

class EventChannelTest : public StateTest {
protected:
    void SetUp() override {
        StateTest::SetUp();
        // The type has to be registered before a scene that names it is loaded.
        gf::Registry::Instance().Add<ResponseProbe>("ResponseProbe");
        // The name must equal the "Event" value in ListenerObject, which is how the listeners find
        // this channel.
        channel = gf::AssetDatabase::Instance().Create<GameEvent>("Channel");
        g_calls.clear();
    }
    // Listeners registered in the order given.
    void AddListeners(const std::vector<std::string>& objects) {
        std::string list;
        for (const std::string& o : objects) list += (list.empty() ? "" : ",") + o;
        // One load for all objects keeps registration in the order of the text, on which the
        // expected call orders rest.
        AddScene(R"({"objects": [)" + list + "]}");
    }
    std::vector<std::string> Raise() {
        g_calls.clear();
        channel->Raise();
        return g_calls;
    }
    GameEvent* channel = nullptr;
};

using Calls = std::vector<std::string>;

TEST_F(EventChannelTest, RaisingRunsResponsesFromTheLastRegisteredToTheFirst) {
    EXPECT_EQ(Raise(), Calls{}) << "no listeners: nothing runs";
    AddListeners({ListenerObject("A"), ListenerObject("B"), ListenerObject("C")});
    EXPECT_EQ(Raise(), (Calls{"C", "B", "A"}));
    // Raising leaves the listeners registered.
    EXPECT_EQ(channel->eventListeners.size(), 3u);
}

TEST_F(EventChannelTest, ResponsesThatUnregisterListenersDuringARaiseSkipAndRepeatNone) {
    struct Case {
        const char* what;
        std::vector<std::string> objects;
        // The first raise shows who ran while the list was changing, the second who is still
        // registered afterwards.
        Calls first, second;
    };
    const Case cases[] = {
        {"the newest stops itself", {ListenerObject("A"), ListenerObject("B"), ListenerObject("C", {"C"})},
         {"C", "B", "A"}, {"B", "A"}},
        {"a middle one stops itself", {ListenerObject("A"), ListenerObject("B", {"B"}), ListenerObject("C")},
         {"C", "B", "A"}, {"C", "A"}},
        {"the first stops itself", {ListenerObject("A", {"A"}), ListenerObject("B"), ListenerObject("C")},
         {"C", "B", "A"}, {"C", "B"}},
        {"one stops itself and the one before it", {ListenerObject("A"), ListenerObject("B"), ListenerObject("C"),
         ListenerObject("D", {"D", "C"})}, {"D", "B", "A"}, {"B", "A"}},
        {"one stops a listener that has not run yet", {ListenerObject("A"), ListenerObject("B"), ListenerObject("C", {"B"})},
         {"C", "A"}, {"C", "A"}},
        {"one stops a listener that already ran", {ListenerObject("A", {"C"}), ListenerObject("B"), ListenerObject("C")},
         {"C", "B", "A"}, {"B", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous case's listeners, which would otherwise answer the same channel
        // again.
        RestartWorld();
        AddListeners(c.objects);
        // In the case where D stops itself and C, the list shrinks from four entries to A and B
        // while D, the last, is running; the walk must go on with B and neither reach past the end
        // nor skip it.
        EXPECT_EQ(Raise(), c.first);
        EXPECT_EQ(Raise(), c.second);
    }
}

TEST_F(EventChannelTest, RegisteringTwiceRunsOnceAndUnknownUnregisterIsHarmless) {
    AddListeners({ListenerObject("A"), ListenerObject("B")});
    auto* a = world().FindByName("A")->GetComponent<GameEventListener>();
    // A registered itself when the scene loaded. A second entry would give A, B, A, and a move to
    // the newest place would give A, B; the expected B, A shows that it kept its place.
    channel->RegisterListener(a);
    EXPECT_EQ(Raise(), (Calls{"B", "A"}));

    auto* other = gf::AssetDatabase::Instance().Create<GameEvent>("Other");
    // A was never on this channel, and its registration on the first one must survive the call.
    other->UnregisterListener(a);
    other->UnregisterListener(nullptr);
    channel->RegisterListener(nullptr);
    EXPECT_EQ(Raise(), (Calls{"B", "A"}));
}

TEST_F(EventChannelTest, ListenersFollowTheirObjectsActiveStateAndDestruction) {
    AddListeners({ListenerObject("A"), ListenerObject("B"), ListenerObject("C")});
    gf::GameObject* a = world().FindByName("A");
    a->SetActive(false);
    EXPECT_EQ(Raise(), (Calls{"C", "B"}));
    a->SetActive(true);  // registers again, now as the newest
    // The list is now B, C, A, and the walk from its end gives A, C, B.
    EXPECT_EQ(Raise(), (Calls{"A", "C", "B"}));

    world().Destroy(world().FindByName("C"));
    world().Frame(0.016f);
    EXPECT_EQ(Raise(), (Calls{"A", "B"}));
    RestartWorld();  // the scene goes: the channel outlives it and calls nobody
    EXPECT_EQ(Raise(), Calls{});
}

TEST_F(EventChannelTest, AListenerWithoutAChannelWarnsAndAnswersNothing) {
    // Opened before the scene is added, because the warning comes while the scene is being set up.
    gf::log::Capture log;
    AddScene(R"({"objects": [{"name": "Lone", "components": [{"type": "GameEventListener"}]}]})");
    EXPECT_TRUE(log.Contains("Lone: GameEventListener has no Event", gf::LogLevel::Warning));
}

}  // namespace
}  // namespace glassfire::test
