// The controller component: triggers, cross-fades, speed, layers and exit times.
#include <gtest/gtest.h>

#include <map>

#include "engine/anim/Animator.h"
#include "engine/anim/Register.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "tests/anim/AnimProbe.h"

namespace gf {
namespace {

using test::AnimProbe;

// A clip of `length` seconds holding position.x at `x` (or ramping from x to x + ramp).
const AnimationClip* HoldX(const std::string& name, float length, float x, float ramp = 0.0f, bool loop = false,
                           const std::string& events = "[]") {
    // The name alone is the key: a second call with the same name returns the first clip and
    // ignores the other arguments, so a different shape needs a new name.
    static std::map<std::string, const AnimationClip*> made;  // fixtures run once per test
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::vector<std::string> errors;
    // Two keys, at 0 and at the end. Length 2, x 0 and ramp 20 give [0, 0] and [2, 20], which is
    // 10 units a second.
    const std::string text = fmt::format(
        R"({{"length": {}, "loop": {}, "curves": [{{"property": "position.x", "keys": [[0, {}], [{}, {}]]}}], "events": {}}})",
        length, loop ? "true" : "false", x, length, x + ramp, events);
    std::optional<AnimationClip> clip = AnimationClip::FromJson(Json::parse(text), name, errors);
    EXPECT_TRUE(clip && errors.empty());
    return made[name] = anim::AddClip(std::move(*clip));
}

// Kept by name like the clips, so a changed text under a used name has no effect.
const AnimatorController* Controller(const std::string& name, const std::string& text) {
    static std::map<std::string, const AnimatorController*> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    std::vector<std::string> errors;
    std::optional<AnimatorController> c = AnimatorController::FromJson(Json::parse(text), name, errors);
    EXPECT_TRUE(c) << name;
    // Any complaint fails the test, even when a controller was still built from what was left.
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return made[name] = anim::AddController(std::move(*c));
}

// A gun with one Animator layer: Idle at x = 0, Fire at x = 10, and Walk moving x from 0 to 20. As
// each state gives its own x, position alone shows which state or mix is applied. Most tests call
// Update directly to choose the exact step.
class AnimatorRun : public ::testing::Test {
protected:
    AnimatorRun() {
        RegisterAnimTypes();
        AnimProbe::Register();
        // The clips come before the controller, whose states refer to them by name.
        HoldX("idle", 1.0f, 0.0f, 0.0f, true);
        // The event sits on the very end of the clip, so it also shows whether the end was
        // reached.
        HoldX("fire", 0.5f, 10.0f, 0.0f, false, R"([{"time": 0.5, "op": "Mark", "arg": "fired"}])");
        HoldX("walk", 2.0f, 0.0f, 20.0f, true);
        object = &world.CreateObject("Gun");
        probe = object->AddComponent<AnimProbe>();
        animator = object->AddComponent<Animator>();
        // Shoot switches to Fire with no fade given, and Fire returns after one full length. The
        // changes between Idle and Walk fade over 0.5 s.
        animator->controller = Controller("gun", R"({
            "parameters": [{"name": "Shoot", "type": "trigger"}, {"name": "Walk", "type": "bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "idle"}, {"name": "Fire", "clip": "fire"},
                                                    {"name": "Walk", "clip": "walk"}],
                        "transitions": [{"from": "Idle", "to": "Fire", "conditions": [{"param": "Shoot"}]},
                                        {"from": "Fire", "to": "Idle", "exitTime": 1},
                                        {"from": "Idle", "to": "Walk", "conditions": [{"param": "Walk"}], "duration": 0.5},
                                        {"from": "Walk", "to": "Idle", "conditions": [{"param": "Walk", "is": false}], "duration": 0.5}]}]})");
    }
    float X() const { return object->transform().localPosition.x; }
    // Walk stays while its bool is set.
    void Walk() {
        // The bool is false at first, and Play alone would leave the Walk to Idle transition free
        // to start on the next update.
        animator->SetBool("Walk", true);
        animator->Play("Walk");
    }

    World world;
    GameObject* object = nullptr;
    AnimProbe* probe = nullptr;
    Animator* animator = nullptr;
};

// Follows one shot from Idle to Fire and back, then a trigger set at a time when the current state
// has no use for it.
TEST_F(AnimatorRun, TriggerIsConsumedOnceByTheTransitionThatUsedIt) {
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Idle"));
    animator->SetTrigger("Shoot");
    animator->SetTrigger("Shoot");  // still one shot
    animator->Update(0.01f);
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Fire"));
    EXPECT_FALSE(animator->IsTriggerSet("Shoot"));
    // 0.6 s is longer than Fire's 0.5 s, so this step passes both the event and the exit time.
    animator->Update(0.6f);  // Fire ends, its exit time returns to Idle
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Mark:fired"});
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Idle"));
    animator->Update(0.6f);
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Idle")) << "the trigger fired a second time";

    // Set while no transition wants it, a trigger waits until one does.
    animator->SetTrigger("Shoot");
    // Play comes before any update, so Idle gets no chance to use the trigger. Fire's only way out
    // is its exit time, which does not ask for Shoot.
    animator->Play("Fire");
    animator->Update(0.1f);
    EXPECT_TRUE(animator->IsTriggerSet("Shoot"));
    // Fire has now run 0.6 s of its 0.5 s. The trigger is used in the next step, not in this one.
    animator->Update(0.5f);  // back to Idle, where the trigger is used
    animator->Update(0.01f);
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Fire"));
    EXPECT_FALSE(animator->IsTriggerSet("Shoot"));
}

TEST_F(AnimatorRun, CrossFadeWeightsGrowOverTheDuration) {
    // Idle holds x = 0; Fire holds x = 10. Half of Idle's 1 s length: a 0.5 s fade.
    animator->Update(0.0f);
    // The duration here is a share of the current state's length, unlike the seconds of a
    // controller's transitions.
    animator->CrossFade("Fire", 0.5f);
    // Each 0.1 s step is a fifth of the fade. After the first, Fire weighs 0.2 and x is 0.2 * 10 =
    // 2, so x / 10 is also the expected progress.
    const float expected[] = {2.0f, 4.0f, 6.0f, 8.0f};
    for (float x : expected) {
        animator->Update(0.1f);
        ASSERT_TRUE(animator->IsInTransition(0));
        EXPECT_NEAR(animator->GetTransition(0).normalizedTime, x / 10.0f, 1e-4f);
        EXPECT_NEAR(X(), x, 1e-3f);
        const std::vector<AnimatorClipInfo> current = animator->GetCurrentClips(0), next = animator->GetNextClips(0);
        ASSERT_EQ(current.size(), 1u);
        ASSERT_EQ(next.size(), 1u);
        EXPECT_EQ(next[0].clip->name, "fire");
        EXPECT_NEAR(current[0].weight + next[0].weight, 1.0f, 1e-5f);
    }
    // Brings the total to 0.55 s, past the end of the fade, so only Fire is left.
    animator->Update(0.15f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Fire"));
    EXPECT_FALSE(animator->GetNextState(0));
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
}

TEST_F(AnimatorRun, TransitionFadesUseTheirDurationInSeconds) {
    animator->SetBool("Walk", true);
    // This step only starts the fade, and its 0.01 s does not count towards it; otherwise x below
    // would be 2.6 * 0.52, about 1.35.
    animator->Update(0.01f);
    ASSERT_TRUE(animator->GetNextState(0).IsName("Walk"));
    EXPECT_FLOAT_EQ(animator->GetTransition(0).duration, 0.5f);
    animator->Update(0.25f);  // half-way: Walk (at 0.25 s: x = 2.5) at weight 0.5 over Idle (0)
    EXPECT_NEAR(X(), 1.25f, 1e-3f);
    // Completes the 0.5 s. Walk keeps the time it played during the fade and does not start again
    // from 0.
    animator->Update(0.25f);
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Walk"));
    EXPECT_NEAR(animator->GetCurrentState(0).normalizedTime, 0.25f, 1e-4f);  // 0.5 s of a 2 s clip
}

// Speed 0 must stop time for the pose, the events and the exits alike.
TEST_F(AnimatorRun, SpeedZeroHoldsTheCurrentFrame) {
    Walk();
    animator->Update(0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    animator->speed = 0.0f;
    // 3 s of updates, more than one pass of Walk, without any movement.
    for (int i = 0; i < 10; ++i) animator->Update(0.3f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    EXPECT_NEAR(animator->GetCurrentState(0).normalizedTime, 0.25f, 1e-4f);

    // Held while a once state would have ended: no end event, no exit.
    animator->Play("Fire");
    // Ten times Fire's length, yet no time passes for the state.
    animator->Update(5.0f);
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Fire"));
    EXPECT_TRUE(probe->calls.empty());
    animator->speed = 1.0f;
    // Lands exactly on the event at 0.5 s, which must count as reached.
    animator->Update(0.5f);
    EXPECT_EQ(probe->calls, std::vector<std::string>{"Mark:fired"});
}

TEST_F(AnimatorRun, PlayRestartsAStateFromItsStart) {
    Walk();
    animator->Update(1.0f);
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
    animator->Play("Walk");
    // A step of zero applies the new pose without moving time on, so x is exactly the starting
    // value.
    animator->Update(0.0f);
    EXPECT_NEAR(X(), 0.0f, 1e-3f);
    // The third argument is a share of the length: 0.5 of 2 s is 1 s, where x is 10.
    animator->Play("Walk", 0, 0.5f);
    animator->Update(0.0f);
    EXPECT_NEAR(X(), 10.0f, 1e-3f);
}

// Driven by the world's frames instead of direct updates, to show that the component is advanced
// by them and follows the time scale.
TEST_F(AnimatorRun, AdvancesWithTheFrameTimesSpeed) {
    Walk();
    animator->speed = 2.0f;
    for (int i = 0; i < 5; ++i) world.Frame(0.05f);  // 0.25 s of frames, 0.5 s of animation
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
    world.time().timeScale = 0.0f;
    world.Frame(0.05f);
    EXPECT_NEAR(X(), 5.0f, 1e-3f);
}

// Body holds x at 0 and Arms holds it at 100, so x equals the weight of Arms times 100; at 0.25 it
// is 25.
TEST_F(AnimatorRun, UpperLayersBlendByWeight) {
    HoldX("aim", 1.0f, 100.0f, 0.0f, true);
    HoldX("still", 1.0f, 0.0f, 0.0f, true);
    // Replaces the fixture's controller; the layer count is right at once, before any update.
    animator->controller = Controller("layered", R"({"layers": [
        {"name": "Body", "states": [{"name": "Still", "clip": "still"}]},
        {"name": "Arms", "weight": 0, "states": [{"name": "Aim", "clip": "aim"}]}]})");
    ASSERT_EQ(animator->layerCount(), 2);
    const int arms = animator->GetLayerIndex("Arms");
    ASSERT_EQ(arms, 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    const float weights[] = {0.0f, 0.25f, 1.0f};
    for (float w : weights) {
        animator->SetLayerWeight(arms, w);
        animator->Update(0.1f);
        EXPECT_NEAR(X(), 100.0f * w, 1e-3f) << "weight " << w;
    }
    // Weights above 1 are cut to 1.
    animator->SetLayerWeight(arms, 7.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(arms), 1.0f);
}

// With a 1 s loop and exit time 0.5 the moments are 0.5, 1.5, 2.5 and so on. The condition must
// hold in the step that passes one; a moment passed while it is false is lost, and the next pass
// brings another.
TEST_F(AnimatorRun, LoopingStateMeetsItsExitTimeOncePerPass) {
    HoldX("spin", 1.0f, 0.0f, 0.0f, true);
    HoldX("stop", 1.0f, 5.0f);
    animator->controller = Controller("exits", R"({"parameters": [{"name": "Go", "type": "bool"}],
        "layers": [{"states": [{"name": "Spin", "clip": "spin"}, {"name": "Stop", "clip": "stop"}],
                    "transitions": [{"from": "Spin", "to": "Stop", "exitTime": 0.5, "conditions": [{"param": "Go"}]}]}]})");
    animator->Update(0.7f);   // past 0.5 with Go false
    animator->SetBool("Go", true);
    animator->Update(0.2f);   // 0.9: no exit-time moment in this step
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Spin"));
    animator->Update(0.7f);   // 1.6 passes 1.5
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Stop"));
}

TEST_F(AnimatorRun, WrongNamesAreLoggedOnce) {
    log::Capture capture;
    for (int i = 0; i < 3; ++i) {
        // Aim is not declared at all, while Walk exists but is a bool, so the two calls fail for
        // different reasons.
        animator->SetBool("Aim", true);
        animator->SetTrigger("Walk");
    }
    animator->Play("Dance");
    // Reading an unknown name gives false, and must not add a second report to the count below.
    EXPECT_FALSE(animator->GetBool("Aim"));
    int aim = 0;
    for (const LogLine& line : capture.Lines()) aim += line.text.find("no parameter 'Aim'") != std::string::npos;
    EXPECT_EQ(aim, 1);
    EXPECT_TRUE(capture.Contains("parameter 'Walk' is not a trigger", LogLevel::Error));
    EXPECT_TRUE(capture.Contains("no state 'Dance'", LogLevel::Error));
    // The unknown state left the current one running.
    EXPECT_TRUE(animator->GetCurrentState(0).IsName("Idle"));
    // A layer that does not exist gives an empty state, which tests as false.
    EXPECT_FALSE(animator->GetCurrentState(5));
}

// Loads a controller with many faults, to show that each costs its own entry or setting while the
// rest still loads.
TEST(AnimatorControllerFile, BrokenEntriesAreSkippedWithAReason) {
    std::vector<std::string> errors;
    std::optional<AnimatorController> c = AnimatorController::FromJson(Json::parse(R"({
        "parameters": [{"name": "A", "type": "bool"}, {"name": "A", "type": "bool"}, {"name": "B", "type": "float"}],
        "layers": [{"name": "L", "default": "Nope",
                    "states": [{"name": "S"}, {"name": "S"}, {"clip": 3}, {"name": "T", "speed": -1, "clip": "no-such-clip"}],
                    "transitions": [{"from": "S", "to": "Q", "exitTime": 1}, {"from": "S", "to": "T"},
                                    {"from": "S", "to": "T", "conditions": [{"param": "Z"}]},
                                    {"from": "*", "to": "T", "conditions": [{"param": "A"}], "duration": -2},
                                    {"from": "*", "to": "T", "conditions": [{"param": "A", "is": false}]}]},
                   {"name": "Empty", "states": []}]})"), "broken", errors);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->parameters.size(), 1u);
    ASSERT_EQ(c->layers.size(), 1u);
    // S and T. The state without a name and the second S are dropped; T stays in spite of its bad
    // speed and unknown clip.
    EXPECT_EQ(c->layers[0].states.size(), 2u);
    // Only the last one stays. The others have an unknown target, neither condition nor exit time,
    // an unknown parameter, or a negative duration.
    EXPECT_EQ(c->layers[0].transitions.size(), 1u);
    // Two from the parameters, one from the default state, four from the states, four from the
    // transitions and one from the empty layer.
    EXPECT_EQ(errors.size(), 12u) << Json(errors).dump(1);
    // With no layer left there is no controller at all. This call shares the errors list, so it
    // has to come after the count.
    EXPECT_FALSE(AnimatorController::FromJson(Json::parse(R"({"layers": []})"), "none", errors));
}

}  // namespace
}  // namespace gf
