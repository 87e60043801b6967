// Clips on the simple player: which properties they drive, and events once per pass.
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/anim/AnimProbe.h"

namespace gf {
namespace {

using test::AnimProbe;

// Parses the JSON text into a clip, moves it into the anim library under the given name and
// returns the library's pointer. The name matters: tests later look clips up with it, through
// FindClip or Play. A parse error marks the calling test as failed but does not end it.
const AnimationClip* MakeClip(const std::string& name, const char* json) {
    std::vector<std::string> errors;
    std::optional<AnimationClip> clip = AnimationClip::FromJson(Json::parse(json), name, errors);
    // The text after << is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    return anim::AddClip(std::move(*clip));
}

// Builds a small scene for each test: Root with one Child, a probe on both, and the player on
// Root. Paths in the clips are relative to Root, so "" means Root itself and "Child" its child. A
// curve without a path or component drives Root's own Transform.
class ClipPlayback : public ::testing::Test {
protected:
    ClipPlayback() {
        // Clips name components and fields by string, so the types are registered before the tests
        // build clips that mention them. gtest makes a new fixture for each test, so this runs
        // again each time.
        RegisterAnimTypes();
        AnimProbe::Register();
        root = &world.CreateObject("Root");
        child = &world.CreateObject("Child", root);
        probe = root->AddComponent<AnimProbe>();
        childProbe = child->AddComponent<AnimProbe>();
        player = root->AddComponent<Animation>();
        // With automatic play off, clip time moves only when a test calls Play and then Advance.
        // The frame test below switches it back on.
        player->playAutomatically = false;
    }
    // The objects and components belong to this world. The raw pointers below only refer into it
    // and must not outlive it.
    World world;
    GameObject* root = nullptr;
    GameObject* child = nullptr;
    AnimProbe* probe = nullptr;
    AnimProbe* childProbe = nullptr;
    Animation* player = nullptr;
};

TEST_F(ClipPlayback, DrivesTransformActiveEnabledAndFields) {
    // Curves are linear unless they say "constant", so a quarter of the way through, 0 to 4 gives
    // 1, 0 to 90 gives 22.5 and 1 to 3 gives 1.5. Constant curves hold a key's value until the
    // next key, which suits on/off properties: 1 is on, 0 is off.
    player->clip = MakeClip("props", R"({"length": 1, "curves": [
        {"path": "Child", "component": "Transform", "property": "position.y", "keys": [[0, 0], [1, 4]]},
        {"path": "Child", "component": "Transform", "property": "rotation.y", "keys": [[0, 0], [1, 90]]},
        {"path": "", "component": "Transform", "property": "scale.x", "keys": [[0, 1], [1, 3]]},
        {"path": "Child", "component": "AnimProbe", "property": "intensity", "keys": [[0, 0], [1, 8]]},
        {"path": "Child", "component": "AnimProbe", "property": "color.a", "keys": [[0, 1], [1, 0]]},
        {"path": "Child", "component": "AnimProbe", "property": "count", "keys": [[0, 0], [1, 10]]},
        {"path": "Child", "component": "AnimProbe", "property": "enabled", "keys": [[0, 1], [0.5, 0]], "tangents": "constant"},
        {"path": "Child", "component": "GameObject", "property": "active", "keys": [[0, 1], [0.75, 0]], "tangents": "constant"}]})");
    // Values other than zero in the parts that are not animated: if driving position.y or color.a
    // wrote the whole vector, x, z or the colour channels would change and the checks below would
    // fail.
    child->transform().localPosition = glm::vec3(7, 0, 5);
    childProbe->color = glm::vec4(0.2f, 0.3f, 0.4f, 1.0f);
    ASSERT_TRUE(player->Play());
    player->Advance(0.25f);
    EXPECT_EQ(child->transform().localPosition, glm::vec3(7, 1, 5));  // only y is animated
    // The angle is read back from the stored rotation, so it is compared with a tolerance and not
    // exactly.
    EXPECT_NEAR(child->transform().localEulerAngles().y, 22.5f, 1e-3f);
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(childProbe->intensity, 2.0f);
    EXPECT_EQ(childProbe->color, glm::vec4(0.2f, 0.3f, 0.4f, 0.75f));
    EXPECT_EQ(childProbe->count, 3);  // 2.5 rounds to the nearest integer
    EXPECT_TRUE(childProbe->enabled());
    EXPECT_TRUE(child->activeSelf());
    // Clip time is now 0.75: past the key at 0.5 that disables the probe, and exactly on the key
    // at 0.75 that deactivates Child. A key's value applies from its own time on. The player sits
    // on Root, so switching Child off does not stop it.
    player->Advance(0.5f);
    EXPECT_FALSE(childProbe->enabled());
    EXPECT_FALSE(child->activeSelf());
    EXPECT_TRUE(player->IsPlaying()) << "0.75 s into a clip of 1 s";
}

TEST_F(ClipPlayback, OnceClipEndsOnItsLastPose) {
    // No length is given, so the clip lasts until its last key at 0.5 s, and it does not loop.
    player->clip = MakeClip("grow", R"({"curves": [{"property": "scale.x", "keys": [[0, 1], [0.5, 2]]}]})");
    player->Play();
    player->Advance(0.4f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_TRUE(player->IsPlaying("grow"));
    // This step runs from 0.4 to 0.8, past the end. The final pose must still be applied: without
    // it the scale would stay at 1.8, the value at 0.4 s, and never reach 2.
    player->Advance(0.4f);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 2.0f);
    player->Play();  // from the start again
    // A step of zero still applies the pose at the current time, which is 0 after Play, so the
    // scale returns from 2 to 1.
    player->Advance(0.0f);
    EXPECT_FLOAT_EQ(root->transform().localScale.x, 1.0f);
}

// Runs the same clips with different step sizes and compares the probe's call log. The log must
// depend on the time covered and not on how it was cut into frames.
TEST_F(ClipPlayback, EventsFireOncePerPass) {
    // Events sit on the very start and the very end of the clip, the two places where a range test
    // on time most easily drops or repeats one.
    MakeClip("once3", R"({"length": 1, "events": [{"time": 0, "op": "Mark", "arg": "start"},
        {"time": 0.5, "op": "Add", "arg": 5}, {"time": 1, "op": "Covered"}]})");
    MakeClip("loop3", R"({"length": 1, "loop": true, "events": [{"time": 0.25, "op": "Add", "arg": 1},
        {"time": 0.75, "op": "Add", "arg": 2}]})");
    struct Case {
        const char* clip;
        std::vector<float> steps;
        std::vector<std::string> calls;
    };
    // The probe logs an operation as its name, with ":" and the argument when it has one.
    const std::vector<std::string> onceCalls = {"Mark:start", "Add:5", "Covered"};
    // Twenty steps of 0.1 cover 2 s of a clip of 1 s, so nothing may fire again after the end. For
    // the loop, 2 s are two passes and the log is Add:1, Add:2 twice, whether in five steps or in
    // one. In the last case time stops at 0.1, before the first event, and steps of zero add
    // nothing.
    const Case cases[] = {
        {"once3", std::vector<float>(20, 0.1f), onceCalls},
        {"once3", {5.0f}, onceCalls},  // one jump over every event
        {"once3", {0.5f, 0.5f, 0.5f}, onceCalls},  // landing exactly on event times
        {"loop3", std::vector<float>(5, 0.4f), {"Add:1", "Add:2", "Add:1", "Add:2"}},
        {"loop3", {2.0f}, {"Add:1", "Add:2", "Add:1", "Add:2"}},
        {"loop3", {0.1f, 0.0f, 0.0f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.clip) + " in " + std::to_string(c.steps.size()) + " steps");
        // Play with a name picks from this list, so both clips go in for each case.
        player->clips = {anim::FindClip("once3"), anim::FindClip("loop3")};
        // The probe is shared by the cases, so its log is emptied before each one.
        probe->calls.clear();
        ASSERT_TRUE(player->Play(c.clip));
        for (float s : c.steps) player->Advance(s);
        EXPECT_EQ(probe->calls, c.calls);
    }
}

TEST_F(ClipPlayback, PlaysAutomaticallyAndAdvancesWithTheFrames) {
    player->clip = MakeClip("auto", R"({"length": 1, "curves": [{"property": "position.x", "keys": [[0, 0], [1, 10]]}],
        "events": [{"time": 0.5, "op": "Covered"}]})");
    player->playAutomatically = true;
    world.Frame(0.1f);  // starts the components, plays, advances 0.1 s
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NEAR(root->transform().localPosition.x, 1.0f, 1e-4f);
    // At half speed four frames of 0.2 s move the clip by 0.4 s. With the 0.1 s from the first
    // frame it stands at 0.5: halfway from 0 to 10, and on the event, which must have fired once.
    world.time().timeScale = 0.5f;
    for (int i = 0; i < 4; ++i) world.Frame(0.2f);
    EXPECT_NEAR(root->transform().localPosition.x, 5.0f, 1e-4f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Covered"});
}

// The entries here are well formed, so MakeClip accepts them. What is wrong shows only when names
// and arguments are matched against the real objects, and one bad entry must not take the others
// with it.
TEST_F(ClipPlayback, BadReferencesAreLoggedAndTheRestStillPlays) {
    log::Capture capture;
    // The bad curves hold the value 5 and the good one holds 3 on z, so a bad curve that got
    // through to the position would show as a 5. The good curve and the good event come last,
    // after the failures.
    player->clip = MakeClip("broken", R"({"length": 1, "curves": [
        {"path": "Nobody", "property": "position.x", "keys": [[0, 5], [1, 5]]},
        {"property": "position", "keys": [[0, 5], [1, 5]]},
        {"component": "AnimProbe", "property": "label", "keys": [[0, 5], [1, 5]]},
        {"component": "Light", "property": "intensity", "keys": [[0, 5], [1, 5]]},
        {"property": "position.z", "keys": [[0, 3], [1, 3]]}],
        "events": [{"time": 0.1, "op": "Explode"}, {"time": 0.2, "op": "Add", "arg": "many"}, {"time": 0.3, "op": "Covered"}]})");
    player->Play();
    player->Advance(0.5f);
    // The first step passed the three event times, so this one must add nothing to the log.
    player->Advance(0.1f);
    EXPECT_EQ(root->transform().localPosition, glm::vec3(0, 0, 3));
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Covered"});
    EXPECT_TRUE(capture.Contains("no object 'Nobody'", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("name one with .x", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("AnimProbe.label is not a number", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("has no component Light", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("operation 'Explode'", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("expected an integer argument", LogLevel::Error));
    EXPECT_FALSE(player->Play("missing"));
    EXPECT_TRUE(capture.Contains("no clip 'missing'", LogLevel::Error));
}

// Reading a clip file is tolerant: a bad entry is dropped with a message and the rest is kept.
TEST(ClipFile, BrokenEntriesAreSkippedWithAReason) {
    std::vector<std::string> errors;
    std::optional<AnimationClip> clip = AnimationClip::FromJson(Json::parse(R"({"length": -1, "loop": "yes",
        "curves": [{"keys": [[0, 1]]}, {"property": "position.q", "keys": [[0, 1]]}, {"property": "scale.y", "keys": "none"},
                   {"property": "scale.x", "keys": [[0, 1], [2, 3]]}],
        "events": [{"op": "A"}, {"time": -1, "op": "B"}, {"time": 9, "op": "C"}]})"), "bad", errors);
    ASSERT_TRUE(clip);
    // The seven are the negative length, the loop that is not a boolean, the curve without a
    // property, the unknown part q, the keys that are not a list, the event without a time and the
    // event at a negative time.
    EXPECT_EQ(errors.size(), 7u);
    ASSERT_EQ(clip->curves.size(), 1u);
    // With the given length refused, the length comes from the content: the last key is at 2 and
    // the last event at 9, so 9 wins.
    EXPECT_FLOAT_EQ(clip->length, 9.0f);
    ASSERT_EQ(clip->events.size(), 1u);
    // Only a file whose top level is not an object yields no clip at all.
    EXPECT_FALSE(AnimationClip::FromJson(Json::parse("[1, 2]"), "list", errors));
}

}  // namespace
}  // namespace gf
