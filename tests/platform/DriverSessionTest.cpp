// End-to-end driver sessions on a small scene with a probe component.
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/DriverCommands.h"
#include "engine/platform/DriverSession.h"
#include "engine/platform/FilePreferences.h"
#include "engine/scene/Asset.h"
#include "engine/scene/World.h"
#include "tests/support/TempDir.h"

namespace {

using gf::Json;

// Offers the driver a field of each kind it converts (integer, float, string, object reference)
// and operations taking an integer, a string and an object. Only what Reflect registers can be
// reached by name.
class DriverProbe : public gf::Component {
public:
    int count = 0;
    float speed = 1.5f;
    std::string label = "idle";
    gf::Ref<gf::GameObject> target;
    int updates = 0;  // frame ticks seen

    void Bump(int by) { count += by; }
    // Changes a field and logs in one call, so a test can see the operation's effect either
    // through "get" or through the log command.
    void Say(std::string text) {
        label = text;
        gf::log::Info("probe says {}", text);
    }
    // The driver is given a path string for this argument and has to turn it into the object
    // before the call.
    void Aim(gf::GameObject* at) { target = at; }

    // The strings are the names commands must use. The order of the operations matters too: the
    // error for an unknown method lists them as "Bump, Say, Aim".
    static void Reflect(gf::TypeBuilder<DriverProbe>& t) {
        t.Field("count", &DriverProbe::count)
            .Field("speed", &DriverProbe::speed)
            .Field("label", &DriverProbe::label)
            .Field("target", &DriverProbe::target)
            .Field("updates", &DriverProbe::updates)
            .Op("Bump", &DriverProbe::Bump)
            .Op("Say", &DriverProbe::Say)
            .Op("Aim", &DriverProbe::Aim);
    }

protected:
    // One tick per frame, which lets a test tell that exactly the requested frames ran.
    void OnUpdate() override { ++updates; }
};

// A shared asset rather than a component, so commands reach it by "asset" name with no path or
// component.
class ProbeCounter : public gf::Asset {
public:
    int value = 0;
    void Add(int by) { value += by; }
    static void Reflect(gf::TypeBuilder<ProbeCounter>& t) { t.Field("value", &ProbeCounter::value).Op("Add", &ProbeCounter::Add); }
};

void RegisterProbeTypes() {
    gf::Registry::Instance().Add<DriverProbe>("DriverProbe");
    gf::Registry::Instance().Add<ProbeCounter>("ProbeCounter");
}

// A scene's place in buildList is the index that "load" takes: 0 is driver_scene.json and 1 is
// driver_second.json. Tests that keep preferences pass a data folder.
gf::DriverSessionSetup ProbeSetup(const std::string& dataDir = "") {
    gf::DriverSessionSetup setup;
    setup.modules = {{"probe", &RegisterProbeTypes, nullptr}};
    setup.buildList = {GF_PLATFORM_TEST_DATA "/driver_scene.json", GF_PLATFORM_TEST_DATA "/driver_second.json"};
    setup.options.dataDir = dataDir;
    return setup;
}

// Uses EXPECT because an ASSERT cannot return from a function that has a result. A failed command
// is therefore reported with its answer and the test goes on. An answer without "ok" counts as
// failed.
Json Answer(gf::DriverSession& session, const Json& command) {
    Json answer = session.Execute(command);
    EXPECT_EQ(answer.value("ok", false), true) << command.dump() << " -> " << answer.dump();
    return answer;
}

// The test library builds a new fixture for each test, so every test has its own session and its
// frame count starts from zero.
class DriverSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The echo switch is shared by the whole process, so TearDown has to turn it back on for
        // the tests that follow.
        gf::log::SetEcho(false);
        Ok({{"op", "load"}, {"scene", 0}});
    }
    void TearDown() override { gf::log::SetEcho(true); }

    Json Ok(const Json& command) { return Answer(session, command); }
    // An answer that lacks "value" yields null here, which then fails the caller's comparison.
    Json Value(const Json& command) { return Ok(command)["value"]; }
    Json ProbeGet(const char* field) {
        return Value({{"op", "get"}, {"path", "Canvas/Hud/Time"}, {"component", "DriverProbe"}, {"field", field}});
    }

    gf::DriverSession session{ProbeSetup()};
};

TEST_F(DriverSessionTest, FramesRunOnlyWhenAsked) {
    EXPECT_EQ(ProbeGet("updates"), 0);
    Json step = Ok({{"op", "step"}, {"frames", 10}, {"dt", 0.02}});
    EXPECT_EQ(step["frames"], 10);
    EXPECT_NEAR(step["time"].get<double>(), 0.2, 1e-6);
    EXPECT_EQ(ProbeGet("updates"), 10);

    // 1 s of 0.02 s frames is 50 frames, despite the float rounding of each frame.
    EXPECT_EQ(Ok({{"op", "advance"}, {"seconds", 1.0}, {"dt", 0.02}})["frames"], 50);
    // Without "dt" a frame is 1/60 s.
    EXPECT_EQ(Ok({{"op", "advance"}, {"seconds", 0.05}})["frames"], 3);
    Json time = Ok({{"op", "time"}});
    // Frames add up over the commands, 10 + 50 + 3 = 63, and so does the clock: 0.2 + 1.0 + 0.05 =
    // 1.25 s.
    EXPECT_EQ(time["frameCount"], 63);
    EXPECT_NEAR(time["gameClock"].get<double>(), 1.25, 1e-5);

    // Advance counts game time, which stands still at scale 0. Zero seconds is already reached and
    // needs no frame, but one second never would be, so the command must answer with an error
    // instead of looping.
    session.world().time().timeScale = 0.0f;
    EXPECT_EQ(Ok({{"op", "advance"}, {"seconds", 0}})["frames"], 0);
    Json stuck = session.Execute({{"op", "advance"}, {"seconds", 1}});
    EXPECT_EQ(stuck["ok"], false);
    EXPECT_NE(stuck["error"].get<std::string>().find("game clock stopped"), std::string::npos) << stuck.dump();
    session.world().time().timeScale = 1.0f;

    Json scene = Ok({{"op", "scene"}});
    // The count of 2 is the length of the build list, not the number of loaded scenes.
    EXPECT_EQ(scene, Json({{"ok", true}, {"index", 0}, {"name", "probe"}, {"count", 2}}));
    EXPECT_EQ(Ok({{"op", "load"}, {"scene", 1}})["name"], "second");
    // Loading the second scene has removed the first one's objects. Finding nothing is a
    // successful answer with count 0, not an error.
    EXPECT_EQ(Ok({{"op", "find"}, {"name", "Canvas"}})["count"], 0);
    EXPECT_EQ(Ok({{"op", "find"}, {"name", "Only"}})["count"], 1);
}

TEST_F(DriverSessionTest, GetSetAndCallReachFieldsOperationsAndAssets) {
    const Json probe = {{"path", "Canvas/Hud/Time"}, {"component", "DriverProbe"}};
    // Adds the probe's path and component to a command. The parameter is a copy, so each call
    // starts from its own fields, and the probe's address wins if a key appears in both.
    auto With = [&](Json extra) {
        extra.update(probe);
        return extra;
    };
    // The scene's value has replaced the "idle" the class starts with.
    EXPECT_EQ(ProbeGet("label"), "60");
    // A reference reads back as the path of its object, here one that is still inactive.
    EXPECT_EQ(ProbeGet("target"), "Canvas/Hud/PausePanel");
    // Set answers with the field's value after the change. Bump then adds 2 to this 5, which gives
    // the 7 expected below.
    EXPECT_EQ(Value(With({{"op", "set"}, {"field", "count"}, {"value", 5}})), 5);
    Ok(With({{"op", "call"}, {"method", "Bump"}, {"arg", 2}}));
    EXPECT_EQ(ProbeGet("count"), 7);
    Ok(With({{"op", "call"}, {"method", "Say"}, {"arg", "hi"}}));
    EXPECT_EQ(ProbeGet("label"), "hi");
    Ok(With({{"op", "set"}, {"field", "target"}, {"value", "Bottle"}}));
    EXPECT_EQ(ProbeGet("target"), "Bottle");
    Ok(With({{"op", "call"}, {"method", "Aim"}, {"arg", "Canvas/Hud"}}));
    EXPECT_EQ(ProbeGet("target"), "Canvas/Hud");
    // Without "field", get returns all the fields as one object.
    Json all = Value(With({{"op", "get"}}));
    EXPECT_EQ(all["speed"], 1.5);
    EXPECT_EQ(all["count"], 7);

    // The object's own properties, without a component.
    EXPECT_EQ(Value({{"op", "get"}, {"path", "Bottle"}, {"field", "position"}}), Json({1.0, 2.0, 3.0}));
    // A plain find skips inactive objects, so the count of 1 below shows that the change took
    // effect.
    Ok({{"op", "set"}, {"path", "Canvas/Hud/PausePanel"}, {"field", "active"}, {"value", true}});
    EXPECT_EQ(Ok({{"op", "find"}, {"name", "PausePanel"}})["count"], 1);
    Ok({{"op", "set"}, {"path", "Canvas"}, {"field", "position"}, {"value", {0, 10, 0}}});
    // Only Canvas was moved, yet Time, two levels below, reports the new place: the property
    // includes the parents' positions.
    EXPECT_EQ(Value({{"op", "get"}, {"path", "Canvas/Hud/Time"}, {"field", "position"}}), Json({0.0, 10.0, 0.0}));

    // Shared data assets by name.
    gf::AssetDatabase::Instance().Create<ProbeCounter>("driver_counter")->value = 1;
    Ok({{"op", "call"}, {"asset", "driver_counter"}, {"method", "Add"}, {"arg", 3}});
    // The asset started at 1 and Add was called with 3.
    EXPECT_EQ(Value({{"op", "get"}, {"asset", "driver_counter"}, {"field", "value"}}), 4);
    Ok({{"op", "set"}, {"asset", "driver_counter"}, {"field", "value"}, {"value", 10}});
    // Read straight from the database, which shows that the driver changed the shared asset itself
    // and not a copy.
    EXPECT_EQ(gf::AssetDatabase::Instance().Get<ProbeCounter>("driver_counter")->value, 10);
}

TEST_F(DriverSessionTest, FindByTagComponentAndName) {
    struct Case {
        Json query;
        std::vector<std::string> paths;
    };
    // A path is listed once per matching object, so two bottles with the same path appear twice.
    // Several criteria must all hold: of the two active probes only one is tagged "bottle". The
    // order of the paths is checked as well.
    const Case cases[] = {
        {{{"tag", "bottle"}}, {"Bottle", "Bottle"}},
        {{{"tag", "bottle"}, {"inactive", true}}, {"Bottle", "Bottle", "Spare"}},
        {{{"component", "DriverProbe"}}, {"Canvas/Hud/Time", "Bottle"}},
        {{{"component", "DriverProbe"}, {"tag", "bottle"}}, {"Bottle"}},
        {{{"name", "PausePanel"}}, {}},
        {{{"name", "PausePanel"}, {"inactive", true}}, {"Canvas/Hud/PausePanel"}},
    };
    for (const Case& c : cases) {
        // The case is const, so "op" goes into a copy, and the messages below still print the bare
        // query.
        Json request = c.query;
        request["op"] = "find";
        Json answer = Ok(request);
        EXPECT_EQ(answer["count"], c.paths.size()) << c.query.dump();
        EXPECT_EQ(answer["paths"], Json(c.paths)) << c.query.dump();
    }
}

TEST_F(DriverSessionTest, ErrorsAnswerWithoutEndingTheSession) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each fragment must appear in the answer's error text. The lines are raw text because some
    // are not valid JSON at all. The large numbers fail at different stages: 1e309 overflows a
    // double and is refused by the parser, 1e30 parses but does not fit the integer field, and
    // 2000000000 is a valid integer above the frame limit.
    const Case cases[] = {
        {R"({"op":"warp"})", "unknown op 'warp'"},
        {R"({"frames":1})", "missing \"op\""},
        {R"([1,2])", "must be a JSON object"},
        {R"({"op":"step",)", "malformed JSON"},
        {R"({"op":"get","path":"Canvas/Nowhere","component":"DriverProbe","field":"count"})", "no object at path 'Canvas/Nowhere'"},
        {R"({"op":"get","path":"Canvas/Hud/Time","component":"DriverProbe","field":"colour"})", "DriverProbe has no field 'colour'"},
        {R"({"op":"get","path":"Canvas","component":"Nope","field":"x"})", "unknown component type 'Nope'"},
        {R"({"op":"get","path":"Canvas","component":"DriverProbe","field":"count"})", "'Canvas' has no DriverProbe component"},
        {R"({"op":"get","path":"Canvas","field":"colour"})", "no property 'colour'"},
        {R"({"op":"set","path":"Canvas/Hud/Time","component":"DriverProbe","field":"count","value":"many"})", "expected a number"},
        {R"({"op":"set","path":"Canvas/Hud/Time","component":"DriverProbe","field":"target","value":"Gone/Away"})", "dangling reference 'Gone/Away'"},
        {R"({"op":"set","path":"Canvas","field":"childCount","value":3})", "read only"},
        {R"({"op":"call","path":"Canvas/Hud/Time","component":"DriverProbe","method":"Jump"})", "no operation 'Jump' (operations: Bump, Say, Aim)"},
        {R"({"op":"call","path":"Canvas/Hud/Time","component":"DriverProbe","method":"Bump","arg":"lots"})", "expected an integer argument"},
        {R"({"op":"get","asset":"no_such_asset","field":"value"})", "no shared data asset 'no_such_asset'"},
        {R"({"op":"load","scene":9})", "no scene with build index 9"},
        {R"({"op":"step","frames":-1})", "\"frames\" must be 0 to 100000"},
        {R"({"op":"step","frames":2000000000})", "\"frames\" must be 0 to 100000"},
        {R"({"op":"advance","seconds":1e12})", "more than 100000 frames"},
        {R"({"op":"step","frames":1e309})", "malformed JSON"},
        {R"({"op":"set","path":"Canvas/Hud/Time","component":"DriverProbe","field":"count","value":1e30})", "does not fit an integer"},
        {R"({"op":"step","frames":2.5})", "\"frames\" must be an integer"},
        {R"({"op":"step","dt":0})", "\"dt\" must be above 0"},
        {R"({"op":"find"})", "find needs"},
        {R"({"op":"setpref","key":"coins","value":1.5})", "must be an integer or a string"},
        {R"({"op":"setpref","key":"","value":1})", "\"key\" must not be empty"},
    };
    // Lines built to hurt: nesting far past any command, a huge broken string.
    const std::string deepId = R"({"op":"time","id":)" + std::string(50000, '[') + std::string(50000, ']') + "}";
    // About ten million characters with no closing quote, so the parser reaches the end of the
    // line before it can reject it.
    const std::string hugeBroken = R"({"op":"time","id":")" + std::string(10 << 20, 'x');
    // The cases only borrow these pointers, so both strings must outlive the array.
    const Case built[] = {{deepId.c_str(), "nested deeper than 32"}, {hugeBroken.c_str(), "malformed JSON"}};
    for (const Case& c : built) {
        const std::string text = session.ExecuteLine(c.line);
        // The answer must stay short however long the line was, so it cannot quote the input back.
        EXPECT_LT(text.size(), 1000u);
        EXPECT_NE(Json::parse(text).value("error", "").find(c.error), std::string::npos) << text;
    }
    // These failures print the command itself, which the loop above avoids because its lines are
    // huge.
    for (const Case& c : cases) {
        const Json answer = Json::parse(session.ExecuteLine(c.line));
        EXPECT_EQ(answer["ok"], false) << c.line;
        EXPECT_NE(answer.value("error", "").find(c.error), std::string::npos) << c.line << " -> " << answer.dump();
    }
    // Nothing above ran a frame, and the session still answers.
    EXPECT_EQ(Ok({{"op", "time"}})["frameCount"], 0);
}

TEST_F(DriverSessionTest, LogLinesSinceAMark) {
    // Taken before anything is logged, so the later query returns only what this test caused.
    const std::size_t mark = Ok({{"op", "log"}})["mark"];
    Ok({{"op", "call"}, {"path", "Canvas/Hud/Time"}, {"component", "DriverProbe"}, {"method", "Say"}, {"arg", "hello"}});
    // Goes through Execute directly because this command is meant to fail, and Ok would report
    // that as a test failure. The error must also reach the log.
    session.Execute({{"op", "set"}, {"path", "Canvas/Hud/Time"}, {"component", "DriverProbe"}, {"field", "count"}, {"value", "x"}});
    Json answer = Ok({{"op", "log"}, {"since", mark}});
    // The probe's own line has to come first, so the call may not log anything ahead of it.
    EXPECT_EQ(answer["lines"][0], Json({{"level", "info"}, {"text", "probe says hello"}}));
    bool sawError = false;
    for (const Json& line : answer["lines"])
        sawError |= line["level"] == "error" && line["text"].get<std::string>().find("expected a number") != std::string::npos;
    EXPECT_TRUE(sawError) << answer.dump();
    const std::size_t next = answer["mark"];
    // Marks count lines: from mark 7, two returned lines give 9. Passing that mark back therefore
    // neither repeats nor skips a line.
    EXPECT_EQ(next, mark + answer["lines"].size());
    EXPECT_EQ(Ok({{"op", "log"}, {"since", next}})["lines"].size(), 0u);

    // A line with broken UTF-8 still answers as one line of valid JSON, "ok" first.
    Ok({{"op", "call"}, {"path", "Canvas/Hud/Time"}, {"component", "DriverProbe"}, {"method", "Say"}, {"arg", "bad \xff byte"}});
    // The bad byte got in as a ready-made Json value, since the parser refuses invalid UTF-8 in
    // text. The raw answer is examined here because parsing it first would hide the field order
    // and any line break.
    const std::string text = session.ExecuteLine(Json({{"op", "log"}, {"since", next}}).dump());
    EXPECT_EQ(text.rfind(R"({"ok":true,)", 0), 0u) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_TRUE(Json::accept(text)) << text;
}

TEST(DriverSessionPrefs, RoundTripThroughTheRealStore) {
    gf::log::SetEcho(false);
    gf::test::TempDir dir;
    {
        // The scope ends this session before the next one opens the same data folder, so the
        // values read later come from disk.
        gf::DriverSession session(ProbeSetup(dir.path()));
        Answer(session, {{"op", "setpref"}, {"key", "coins"}, {"value", 5}});
        Answer(session, {{"op", "setpref"}, {"key", "player"}, {"value", "ann"}});
        Answer(session, {{"op", "setpref"}, {"key", "gone"}, {"value", 1}});
        EXPECT_EQ(Answer(session, {{"op", "delpref"}, {"key", "gone"}})["existed"], true);
        // Deleting a missing key still succeeds; only "existed" tells the two cases apart.
        EXPECT_EQ(Answer(session, {{"op", "delpref"}, {"key", "gone"}})["existed"], false);
        EXPECT_EQ(Answer(session, {{"op", "prefs"}})["prefs"], Json({{"coins", 5}, {"player", "ann"}}));
        // On disk at once, without a frame: a run killed now keeps them.
        gf::FilePreferences disk(dir.File("prefs.json"));
        // A second store reads the file while the session is still alive, so the values cannot
        // come from a save made when the session ends.
        EXPECT_EQ(disk.GetInt("coins"), 5);
        EXPECT_EQ(disk.GetString("player"), "ann");
        EXPECT_FALSE(disk.HasKey("gone"));
    }
    gf::DriverSession next(ProbeSetup(dir.path()));
    EXPECT_EQ(Answer(next, {{"op", "prefs"}})["prefs"], Json({{"coins", 5}, {"player", "ann"}}));
    gf::log::SetEcho(true);
}

TEST(DriverCommandTable, LayerCommandsAnswerThroughTheDriver) {
    gf::log::SetEcho(false);
    // Registration names no session, so it is done first and the session built afterwards finds
    // the command.
    gf::RegisterDriverCommand("probe_echo", [](gf::World&, const Json& request) -> Json {
        if (!request.contains("say")) throw gf::DriverError("say what?");
        // An exception other than DriverError must also turn into an answer, with its text
        // somewhere in the error, and must not end the session.
        if (request["say"] == "boom") throw std::runtime_error("exploded");
        return {{"echo", request["say"]}};
    });
    gf::DriverSession session(ProbeSetup());
    // The handler returns only "echo"; the driver adds "ok" and copies the request's "id".
    EXPECT_EQ(session.Execute({{"op", "probe_echo"}, {"say", "hi"}, {"id", 4}}), Json({{"ok", true}, {"echo", "hi"}, {"id", 4}}));
    EXPECT_EQ(session.Execute({{"op", "probe_echo"}}), Json({{"ok", false}, {"error", "say what?"}}));
    Json boom = session.Execute({{"op", "probe_echo"}, {"say", "boom"}});
    EXPECT_EQ(boom["ok"], false);
    EXPECT_NE(boom["error"].get<std::string>().find("exploded"), std::string::npos);
    const Json ops = session.Execute({{"op", "ops"}})["ops"];
    // The list has to hold commands added by a layer as well as built-in ones such as "step".
    EXPECT_NE(std::find(ops.begin(), ops.end(), "probe_echo"), ops.end());
    EXPECT_NE(std::find(ops.begin(), ops.end(), "step"), ops.end());
    gf::log::SetEcho(true);
}

}  // namespace
