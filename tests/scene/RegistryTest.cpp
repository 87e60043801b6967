// Registry errors while reading scene and template files, enumerations by name, and action lists.
#include "tests/scene/Probe.h"

#include "engine/core/Json.h"

namespace gf::test {
namespace {

enum class Shade { Light = 0, Dark = 1 };
// The parameter has no name because only its type matters, to pick the overload. The order of the
// entries shows in error messages, as in "none of Light, Dark".
constexpr std::array<EnumName<Shade>, 2> NamesOf(Shade) { return {{{Shade::Light, "Light"}, {Shade::Dark, "Dark"}}}; }

// Inside this namespace the fixture's name hides the engine's registry class, which has to be
// written gf::Registry here.
class Registry : public SceneTest {};

struct BadScene {
    const char* name;
    const char* json;
    const char* message;  // "file: object path: ..." as logged
};

// Each case holds a single mistake and must give exactly one error, both in the load result and in
// the log, with the same text. An error in a nested object names its full path, such as A/B, and
// one in a field adds the type and field, such as Probe.number.
TEST_F(Registry, LoadErrorsNameTheFileAndTheObjectPath) {
    const BadScene cases[] = {
        {"unknown type", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "bad.json: A/B: unknown component type 'Nope'"},
        {"unknown field", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Probe", "speed": 2}]}]})",
         "bad.json: A/B: unknown field 'speed' of Probe"},
        {"misspelt object key", R"({"name": "A", "positon": [0, 1, 0]})", "bad.json: A: unknown object key 'positon'"},
        {"wrong value", R"({"name": "A", "components": [{"type": "Probe", "number": "many"}]})",
         "bad.json: A: Probe.number: expected a number"},
        {"dangling reference", R"({"name": "A", "components": [{"type": "Probe", "target": "A/Missing"}]})",
         "bad.json: A: Probe.target: dangling reference 'A/Missing'"},
        {"reference without the component", R"({"name": "A", "components": [{"type": "Probe", "partner": "Elsewhere"}]})",
         "bad.json: A: Probe.partner: 'Elsewhere' has no component Probe"},
        {"unknown operation", R"({"name": "A", "components": [{"type": "Probe", "onHit": [{"target": "A", "component": "Probe", "op": "Fly"}]}]})",
         "bad.json: A: Probe.onHit: unknown operation 'Fly' of Probe"},
        {"dangling action target", R"({"name": "A", "components": [{"type": "Probe", "onHit": [{"target": "Nowhere", "component": "Probe", "op": "Hit"}]}]})",
         "bad.json: A: Probe.onHit: dangling reference 'Nowhere' in an action"},
        {"wrong action argument", R"({"name": "A", "components": [{"type": "Probe", "onHit": [{"target": "A", "component": "Probe", "op": "SetNumber", "arg": "x"}]}]})",
         "bad.json: A: Probe.onHit: action SetNumber: expected an integer argument"},
    };
    for (const BadScene& c : cases) {
        // A world for each case, since every case creates an object named A and the checks look it
        // up by path. Elsewhere exists without components, so that the "partner" case finds the
        // object but not the Probe on it.
        World w;
        w.CreateObject("Elsewhere");
        log::Capture capture;
        // Json turns a brace list of pairs that start with a string into an object, so this reads
        // {"objects": [the case, {"name": "Fine"}]}. Fine comes after the faulty object to show
        // that reading goes on past the error.
        Json scene = {{"objects", Json::array({Json::parse(c.json), {{"name", "Fine"}}})}};
        SceneLoadResult result = w.AddSceneJson(scene, "bad.json");
        EXPECT_FALSE(result.ok) << c.name;
        // An assertion rather than an expectation, because front() below needs at least one error.
        // It also catches a mistake that is reported twice.
        ASSERT_EQ(result.errors.size(), 1u) << c.name;
        EXPECT_EQ(result.errors.front(), c.message) << c.name;
        EXPECT_TRUE(capture.Contains(c.message, LogLevel::Error)) << c.name;
        // The rest of the file still loads.
        EXPECT_NE(w.FindByPath("A"), nullptr) << c.name;
        EXPECT_NE(w.FindByPath("Fine"), nullptr) << c.name;
    }
}

// FieldAt maps the address of a member inside a given component back to its registered field.
// `picked` is a real member that Reflect does not list, and the address of the probe itself is not
// a field, so both must give null.
TEST_F(Registry, AComponentFindsTheNameOfItsOwnField) {
    Probe& probe = *world.CreateObject("A").AddComponent<Probe>();
    const TypeInfo& type = *probe.type();
    const struct {
        const void* member;
        const char* name;  // nullptr: not a registered field
    } cases[] = {{&probe.label, "label"}, {&probe.target, "target"}, {&probe.partner, "partner"},
                 {&probe.onHit, "onHit"}, {&probe.picked, nullptr}, {&probe, nullptr}};
    for (const auto& c : cases) {
        const FieldInfo* field = type.FieldAt(probe, c.member);
        // The last two cases expect no field, so they must not reach the name check, which
        // dereferences it.
        if (!c.name) {
            EXPECT_EQ(field, nullptr);
            continue;
        }
        ASSERT_NE(field, nullptr) << c.name;
        EXPECT_EQ(field->name, c.name);
    }
}

// Reading accepts the exact name or the stored number. Names are case-sensitive, a number must
// belong to an entry, and `true` is refused instead of being taken as 1.
TEST_F(Registry, AnEnumerationIsWrittenByNameAndReadByNameOrByItsOldNumber) {
    Json written;
    Codec<Shade>::Write(Shade::Dark, written, WriteContext{});
    EXPECT_EQ(written, "Dark");
    const struct {
        Json stored;
        Shade read;         // starting from Light
        const char* error;  // nullptr: read without one
    } cases[] = {{"Dark", Shade::Dark, nullptr},
                 {1, Shade::Dark, nullptr},  // as files written before names hold it
                 {"dark", Shade::Light, "\"dark\" is none of Light, Dark"},
                 {7, Shade::Light, "7 is none of Light, Dark"},
                 {true, Shade::Light, "true is none of Light, Dark"}};
    for (const auto& c : cases) {
        // A new context for each value, so that the count of one error below belongs to this value
        // alone.
        LoadContext ctx;
        log::Capture capture;
        // Every failing case expects Light, the starting value, so a read that fails must leave
        // the variable as it was.
        Shade shade = Shade::Light;
        Codec<Shade>::Read(shade, c.stored, ctx);
        EXPECT_EQ(shade, c.read) << c.stored.dump();
        if (c.error) {
            ASSERT_EQ(ctx.errors.size(), 1u) << c.stored.dump();
            // Looks for the text anywhere in the message, so words around it do not matter.
            EXPECT_NE(ctx.errors.front().find(c.error), std::string::npos) << ctx.errors.front();
        } else {
            EXPECT_TRUE(ctx.errors.empty()) << c.stored.dump();
        }
    }
}

TEST_F(Registry, ErrorsInATemplateNameTheTemplateFile) {
    // The errors are checked through the fixture's log capture here, and they start with the
    // template's own file name. The paths in them start at the template's root, as in BadPart/Arm.
    world.Instantiate(Prefab{"BadPart", {}});
    EXPECT_TRUE(log.Contains("templates/BadPart.json: BadPart/Arm: unknown component type 'Wheel'", LogLevel::Error));
    EXPECT_TRUE(log.Contains("templates/BadPart.json: BadPart: Probe.target: dangling reference 'Leg'", LogLevel::Error));
    // Arm is still created although its component type is unknown.
    EXPECT_NE(world.FindByPath("BadPart/Arm"), nullptr);
}

class Actions : public SceneTest {
protected:
    Actions() {
        // The asset database is a singleton that outlives the fixture's world, so the count has to
        // go back to 0 or the 2 added by one test would carry over into the next. This comes
        // before the scene is added because one of its actions names the asset.
        AssetDatabase::Instance().Create<Tally>("Tally")->count = 0;
        AddScene(R"({"objects": [
            {"name": "Button", "components": [{"type": "Probe", "label": "button", "onHit": [
                {"target": "Receiver", "component": "Probe", "op": "SetNumber", "arg": 7},
                {"target": "Receiver", "component": "Probe", "op": "SetAmount", "arg": 2.5},
                {"target": "Receiver", "component": "Probe", "op": "SetText", "arg": "hello"},
                {"target": "Receiver", "component": "Probe", "op": "SetFlag", "arg": true},
                {"target": "Receiver", "component": "Probe", "op": "Pick", "arg": "Button"},
                {"target": "Receiver", "component": "Probe", "op": "Follow", "arg": "Second"},
                {"asset": "Tally", "op": "Add", "arg": 2},
                {"target": "Second", "component": "Probe", "op": "SetNumber"},
                {"target": "Second", "component": "Probe", "op": "Pick"},
                {"target": "Receiver", "component": "Probe", "op": "Hit"}]}]},
            {"name": "Receiver", "components": [{"type": "Probe", "label": "receiver"}]},
            {"name": "Second", "components": [{"type": "Probe", "label": "second"}]}]})"_json);
        // Drops the entries written while the scene was created, so that each test sees only what
        // its own actions cause.
        TakeEvents();
    }
};

TEST_F(Actions, RunInOrderWithTheirOwnOrTheCallersArgument) {
    // The caller's 42 reaches only the two actions on Second, which have no "arg"; the SetNumber
    // on Receiver keeps its own 7.
    ProbeAt("Button").onHit.Invoke(Arg{42});
    // Ten actions give nine entries, because Tally::Add changes its count without writing to the
    // journal.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"receiver.SetNumber", "receiver.SetAmount", "receiver.SetText",
                                                      "receiver.SetFlag", "receiver.Pick", "receiver.Follow", "second.SetNumber",
                                                      "second.Pick", "receiver.Hit"}));
    Probe& receiver = ProbeAt("Receiver");
    EXPECT_EQ(receiver.number, 7);
    EXPECT_FLOAT_EQ(receiver.amount, 2.5f);
    EXPECT_EQ(receiver.text, "hello");
    EXPECT_TRUE(receiver.flag);
    EXPECT_EQ(receiver.picked.get(), world.FindByPath("Button"));
    EXPECT_EQ(receiver.partner.get(), &ProbeAt("Second"));  // an object path for a component argument
    EXPECT_EQ(AssetDatabase::Instance().Get<Tally>("Tally")->count, 2);
    // Actions without an argument receive the caller's, which may be of another kind.
    EXPECT_EQ(ProbeAt("Second").number, 42);
    // Pick on Second was called, as its entry shows, but 42 is not an object, so it received null.
    EXPECT_FALSE(ProbeAt("Second").picked);

    GameObject* button = world.FindByPath("Button");
    // The reverse mismatch: Pick now gets the button, while SetNumber gets an object where it
    // wants an integer and receives 0, which replaces the 42 from the first call.
    ProbeAt("Button").onHit.Invoke(Arg{Ref<Object>(button)});
    EXPECT_EQ(ProbeAt("Second").number, 0);
    EXPECT_EQ(ProbeAt("Second").picked.get(), button);
}

// Only the actions whose target is gone are skipped. The list goes on to those on Second, although
// they come after several skipped ones.
TEST_F(Actions, ATargetThatIsGoneIsSkippedWithAWarning) {
    world.Destroy(world.FindByPath("Receiver"));
    // The frame completes the removal, and the entries it causes are dropped before the list is
    // invoked.
    world.Frame(0.02f);
    TakeEvents();
    ProbeAt("Button").onHit.Invoke(Arg{5});
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"second.SetNumber", "second.Pick"}));
    EXPECT_TRUE(log.Contains("Receiver.Probe.SetNumber skipped", LogLevel::Warning));
}

// Copying Button copies its action list. Receiver and Second lie outside the copied object, so the
// copy still acts on them, but the argument "Button" of Pick pointed at the owner itself and must
// now point at the copy.
TEST_F(Actions, ACopyOfTheirOwnerKeepsOutsideTargetsAndMovesInsideArguments) {
    GameObject* copy = world.Instantiate(*world.FindByPath("Button"));
    TakeEvents();
    // Only the copy's list is invoked, and once, so the shared Tally ends at 2 and Second gets the
    // caller's 1.
    copy->GetComponent<Probe>()->onHit.Invoke(Arg{1});
    EXPECT_EQ(TakeEvents().size(), 9u);
    EXPECT_EQ(ProbeAt("Receiver").picked.get(), copy);
    EXPECT_EQ(ProbeAt("Second").number, 1);
    EXPECT_EQ(AssetDatabase::Instance().Get<Tally>("Tally")->count, 2);
}

}  // namespace
}  // namespace gf::test
