// Parameters, transitions, triggers, disabled animators.
#include <functional>

#include "anim/AnimTestSupport.h"

namespace vl::test {
namespace {

constexpr const char* kParams = R"("parameters": [
    {"name": "B", "type": "bool"}, {"name": "F", "type": "float", "default": 1},
    {"name": "I", "type": "int"}, {"name": "T", "type": "trigger"}])";

std::string TwoStates(const std::string& condition) {
    // `condition` lands inside a JSON list, so it may hold several objects joined by commas. Idle
    // comes first and is therefore the starting state. Neither state has a clip, so nothing but
    // the condition decides whether On is reached.
    return std::string("{") + kParams + R"(, "states": [{"name": "Idle"}, {"name": "On"}],
        "transitions": [{"from": "Idle", "to": "On", "conditions": [)" +
           condition + "]}]}";
}

// One row of the table: `set` runs on a fresh animator after it has its controller and before the
// single step, and `taken` tells whether that step must end in On.
struct TransitionCase {
    const char* name;
    const char* condition;
    std::function<void(Animator&)> set;
    bool taken;
};

// AnimatorTest is already a fixture, so the parameter comes in through WithParamInterface instead
// of TestWithParam.
class TransitionTable : public AnimatorTest, public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(TransitionTable, TakesTheTransitionExactlyWhenTheConditionHolds) {
    const TransitionCase& c = GetParam();
    Animator* a = Animate(Make("A"), TwoStates(c.condition));
    c.set(*a);
    Step();
    EXPECT_EQ(a->IsInState("On"), c.taken);
    // An empty log also proves that the row used a parameter that exists and a setter of the right
    // type, since both mistakes are logged. Without it, a row expecting no transition could pass
    // because of a typo.
    EXPECT_TRUE(logs.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, TransitionTable,
    ::testing::Values(
        TransitionCase{"BoolTrue", R"({"param": "B"})", [](Animator& a) { a.SetBool("B", true); }, true},
        TransitionCase{"BoolStillFalse", R"({"param": "B"})", [](Animator& a) { a.SetBool("B", false); }, false},
        TransitionCase{"BoolIsFalse", R"({"param": "B", "is": false})", [](Animator& a) { a.SetBool("B", true); }, false},
        TransitionCase{"FloatGreater", R"({"param": "F", "greater": 1.5})", [](Animator& a) { a.SetFloat("F", 1.6f); }, true},
        TransitionCase{"FloatNotGreaterAtThreshold", R"({"param": "F", "greater": 1.5})",
                       [](Animator& a) { a.SetFloat("F", 1.5f); }, false},
        TransitionCase{"FloatLess", R"({"param": "F", "less": 0.1})", [](Animator& a) { a.SetFloat("F", 0.0f); }, true},
        TransitionCase{"FloatEquals", R"({"param": "F", "equals": 2})", [](Animator& a) { a.SetFloat("F", 2.0f); }, true},
        TransitionCase{"IntGreater", R"({"param": "I", "greater": 2})", [](Animator& a) { a.SetInteger("I", 3); }, true},
        TransitionCase{"IntNotGreater", R"({"param": "I", "greater": 2})", [](Animator& a) { a.SetInteger("I", 2); }, false},
        TransitionCase{"IntLess", R"({"param": "I", "less": 0})", [](Animator& a) { a.SetInteger("I", -1); }, true},
        TransitionCase{"IntEquals", R"({"param": "I", "equals": 3})", [](Animator& a) { a.SetInteger("I", 3); }, true},
        TransitionCase{"IntNotEqual", R"({"param": "I", "notEqual": 0})", [](Animator& a) { a.SetInteger("I", 0); }, false},
        TransitionCase{"Trigger", R"({"param": "T"})", [](Animator& a) { a.SetTrigger("T"); }, true},
        TransitionCase{"TriggerReset", R"({"param": "T"})",
                       [](Animator& a) {
                           // Both calls come before the step, so the animator never gets to test
                           // the trigger while it is set.
                           a.SetTrigger("T");
                           a.ResetTrigger("T");
                       },
                       false},
        TransitionCase{"AllConditionsMustHold", R"({"param": "B"}, {"param": "I", "equals": 1})",
                       [](Animator& a) { a.SetBool("B", true); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionConsumesIt) {
    // The way back tests only B, so T can be set in On without being used there.
    Animator* a = Animate(Make("A"), std::string("{") + kParams + R"(, "states": [{"name": "Idle"}, {"name": "On"}],
        "transitions": [{"from": "Idle", "to": "On", "conditions": [{"param": "T"}]},
                        {"from": "On", "to": "Idle", "conditions": [{"param": "B"}]}]})");
    a->SetTrigger("T");
    a->SetTrigger("T");  // setting twice is still one trigger
    // Had the two calls been counted, T would still be set after this one transition.
    Step();
    EXPECT_TRUE(a->IsInState("On"));
    EXPECT_FALSE(a->GetTrigger("T"));

    // No transition from On tests T: it waits, set, for the way back to Idle.
    a->SetTrigger("T");
    // A trigger does not expire: five frames pass without a transition that tests it, and it stays
    // set.
    Step(5);
    EXPECT_TRUE(a->IsInState("On"));
    EXPECT_TRUE(a->GetTrigger("T"));
    a->SetBool("B", true);
    // Only the way back happens here. T is still set and would lead on to On at once, but a frame
    // takes one transition at most, so that waits for the next step.
    Step();
    EXPECT_TRUE(a->IsInState("Idle"));
    a->SetBool("B", false);
    Step();
    EXPECT_TRUE(a->IsInState("On"));
    EXPECT_FALSE(a->GetTrigger("T"));
}

TEST_F(AnimatorTest, AtMostOneTransitionPerFrame) {
    Animator* a = Animate(Make("A"), std::string("{") + kParams + R"(, "states": [{"name": "S1"}, {"name": "S2"}, {"name": "S3"}],
        "transitions": [{"from": "S1", "to": "S2", "conditions": [{"param": "B"}]},
                        {"from": "S2", "to": "S3", "conditions": [{"param": "B"}]}]})");
    // Testing a bool does not clear it, so B holds for both transitions. Only the limit of one per
    // frame keeps the first step from running through to S3.
    a->SetBool("B", true);
    Step();
    EXPECT_TRUE(a->IsInState("S2"));
    Step();
    EXPECT_TRUE(a->IsInState("S3"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClip) {
    // "exitTime" counts in clip lengths, not seconds: 1 means the end of the 0.5 s clip. The clip
    // has no tracks, so its length has to be given. An exit time is enough on its own, without
    // conditions.
    Animator* a = Animate(Make("A"), R"({"states": [
            {"name": "Intro", "clip": {"length": 0.5}}, {"name": "Loop"}],
        "transitions": [{"from": "Intro", "to": "Loop", "exitTime": 1}]})");
    Step(1, 0.25f);
    EXPECT_TRUE(a->IsInState("Intro"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    // Transitions are tested before the frame's time is added. This step therefore still sees 0.5
    // of the clip, and only the next one sees 1.
    Step(1, 0.25f);  // reaches the end in this frame...
    EXPECT_TRUE(a->IsInState("Intro"));
    Step(1, 0.25f);  // ...and leaves in the next
    EXPECT_TRUE(a->IsInState("Loop"));
}

TEST_F(AnimatorTest, AnyStateTriggerRestartsTheStateUnlessToSelfIsOff) {
    // Each pass uses a new object, so no state or trigger carries over, and its name tells in a
    // failure message which setting was at work.
    for (bool toSelf : {true, false}) {
        SceneObject& o = Make(toSelf ? "Restarts" : "Keeps");
        Animator* a = Animate(o, std::string(R"({"parameters": [{"name": "Show", "type": "trigger"}],
            "states": [{"name": "Idle"}, {"name": "Pulse", "clip": {"length": 1}}],
            "transitions": [{"from": "any", "to": "Pulse", "conditions": [{"param": "Show"}], "toSelf": )") +
                                     (toSelf ? "true" : "false") + "}]}");
        a->SetTrigger("Show");
        // The step that enters Pulse also counts in full towards its time, so three steps give 3 *
        // 0.25 = 0.75.
        Step(3, 0.25f);
        ASSERT_TRUE(a->IsInState("Pulse"));
        EXPECT_FLOAT_EQ(a->stateTime(), 0.75f);
        a->SetTrigger("Show");
        // With "toSelf" the state starts over at 0 and gains this step's 0.25. Without it the
        // transition is not taken: the time runs on from 0.75 to 1, and the trigger stays set
        // because nothing used it.
        Step(1, 0.25f);
        EXPECT_FLOAT_EQ(a->stateTime(), toSelf ? 0.25f : 1.0f) << o.name();
        EXPECT_EQ(a->GetTrigger("Show"), !toSelf) << o.name();
    }
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorKeepsParametersAndDoesNotAdvance) {
    // Switching off the component and switching off its whole object must have the same effect, so
    // both go through the same checks.
    for (bool deactivate : {false, true}) {
        SceneObject& o = Make(deactivate ? "Inactive" : "Disabled");
        Animator* a = Animate(o, std::string("{") + kParams + R"(, "states": [
                {"name": "Idle", "clip": {"tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}]}},
                {"name": "On"}],
            "transitions": [{"from": "Idle", "to": "On", "conditions": [{"param": "T"}, {"param": "I", "equals": 4}]}]})");
        // This step gives the animator a state time and a position to keep: 0.25 s into the track,
        // x is 0.25.
        Step(1, 0.25f);
        if (deactivate) o.SetActive(false);
        else a->SetEnabled(false);
        // The setters work while the animator is off. Both conditions of the transition hold from
        // here on, so staying in Idle for the next four steps can only come from the animator
        // standing still.
        a->SetTrigger("T");
        a->SetInteger("I", 4);
        Step(4, 0.25f);
        EXPECT_TRUE(a->IsInState("Idle"));
        EXPECT_FLOAT_EQ(a->stateTime(), 0.25f);
        EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.25f);
        EXPECT_TRUE(a->GetTrigger("T"));
        EXPECT_EQ(a->GetInteger("I"), 4);

        if (deactivate) o.SetActive(true);
        else a->SetEnabled(true);
        // The values set while it was off still count, so the first step after switching on takes
        // the transition.
        Step();
        EXPECT_TRUE(a->IsInState("On")) << o.name();
    }
}

TEST_F(AnimatorTest, DefaultsComeFromTheController) {
    // "default" at the top level names the starting state and overrides the rule that the first
    // one is used. Inside a parameter, the same key gives the starting value.
    Animator* a = Animate(Make("A"), R"({"parameters": [{"name": "isDeath", "type": "bool", "default": true},
            {"name": "Speed", "type": "float", "default": 0.5}, {"name": "Lives", "type": "int", "default": 3}],
        "default": "Second", "states": [{"name": "First"}, {"name": "Second"}]})");
    // No step has run yet: parameters and current state must be readable as soon as the controller
    // is in place.
    EXPECT_TRUE(a->GetBool("isDeath"));
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 0.5f);
    EXPECT_EQ(a->GetInteger("Lives"), 3);
    EXPECT_EQ(a->currentStateName(), "Second");
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterDoesNothingAndLogsOnce) {
    Animator* a = Animate(Make("A"), std::string("{") + kParams + R"(, "states": [{"name": "Idle"}]})");
    a->SetBool("Nope", true);
    a->SetBool("Nope", true);
    EXPECT_FALSE(a->GetBool("Nope"));
    // The value is not converted: 3 does not turn B true. The log below compares exactly, so four
    // bad calls, plus the read of "Nope", leave two lines, one for each kind of mistake.
    a->SetFloat("B", 3);  // B is a bool
    a->SetFloat("B", 3);
    EXPECT_FALSE(a->GetBool("B"));
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{"Animator on /A: no parameter \"Nope\"",
                                                       "Animator on /A: SetFloat on \"B\", which is not a float"}));
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndRejectsUnknownNames) {
    Animator* a = Animate(Make("A"), R"({"states": [{"name": "Idle"}, {"name": "Open"}]})");
    a->Play("Open");
    // Play acts at once, without waiting for a step and without any transition between the two
    // states. An unknown name leaves the current state as it is.
    EXPECT_TRUE(a->IsInState("Open"));
    a->Play("Opne");
    EXPECT_TRUE(a->IsInState("Open"));
    EXPECT_TRUE(logs.HasError("Animator on /A: no state \"Opne\" to play"));
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTheGameIsPaused) {
    const char* json = R"({"states": [{"name": "S", "clip": {"length": 10}}]})";
    Animator* scaled = Animate(Make("Scaled"), json);
    Animator* unscaled = Animate(Make("Unscaled"), json);
    unscaled->updateMode = AnimatorUpdateMode::UnscaledTime;
    // With a time scale of 0 the scaled animator gets no time at all, while the other one still
    // receives the two real steps of 0.25 s.
    world.time().timeScale = 0;
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(scaled->stateTime(), 0.0f);
    EXPECT_FLOAT_EQ(unscaled->stateTime(), 0.5f);
}

TEST_F(AnimatorTest, SpeedsMultiply) {
    Animator* a = Animate(Make("A"), R"({"states": [{"name": "S", "speed": 2, "clip": {"length": 10}}]})");
    // The state's 2 times the component's 0.5 makes 1, so 0.5 s of steps is 0.5 s of state time.
    // The 10 s clip keeps its end out of the way.
    a->speed = 0.5f;
    Step(2, 0.25f);
    EXPECT_FLOAT_EQ(a->stateTime(), 0.5f);
}

TEST_F(AnimatorTest, WithoutControllerNothingHappensAndOneLineIsLogged) {
    // Three things want a controller here, the two triggers and the step, and together they may
    // log only one line. The state name is empty because there is no state.
    auto* a = Make("Bare").AddComponent<Animator>();
    a->SetTrigger("Show");
    a->SetTrigger("Hide");
    Step();
    EXPECT_EQ(a->currentStateName(), "");
    EXPECT_EQ(logs.Errors().size(), 1u);
}

// The same layout as BadClip, with a whole controller in `json` and the full message in `error`.
struct BadController {
    const char* name;
    const char* json;
    const char* error;
};

class ControllerErrors : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerErrors, NamesThePlaceOfTheError) {
    std::string error;
    // One error rejects the whole controller, so an animator cannot end up running half of one.
    EXPECT_EQ(ControllerFrom(GetParam().json, &error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

// Messages lead from the outside in, as in "states[0]: clip: tracks[0]:", where a clip's own error
// gets its state's place in front. Most mistakes would otherwise show only as a transition that
// never happens, such as NeverTaken, which has neither conditions nor an exit time.
INSTANTIATE_TEST_SUITE_P(
    Data, ControllerErrors,
    ::testing::Values(
        BadController{"NoStates", R"({"parameters": []})", "needs \"states\""},
        BadController{"UnknownKey", R"({"states": [{"name": "A"}], "transition": []})", "unknown key \"transition\""},
        BadController{"BadParamType", R"({"parameters": [{"name": "X", "type": "vector"}], "states": [{"name": "A"}]})",
                      "parameters[0]: \"type\" must be bool, float, int or trigger"},
        BadController{"DuplicateState", R"({"states": [{"name": "A"}, {"name": "A"}]})",
                      "states[1]: a second state named \"A\""},
        BadController{"UnknownClip", R"({"states": [{"name": "A", "clip": "Fade"}]})",
                      "states[0]: clip: no clip named \"Fade\" in \"clips\""},
        BadController{"UnknownDefault", R"({"states": [{"name": "A"}], "default": "B"})", "default: no state \"B\""},
        BadController{"UnknownTarget", R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "exitTime": 1}]})",
                      "transitions[0]: no state \"C\""},
        BadController{"NeverTaken", R"({"states": [{"name": "A"}], "transitions": [{"from": "any", "to": "A"}]})",
                      "transitions[0]: a transition needs conditions, an exit time, or both"},
        BadController{"UnknownParam", R"({"states": [{"name": "A"}],
            "transitions": [{"from": "any", "to": "A", "conditions": [{"param": "Show"}]}]})",
                      "transitions[0]: conditions[0]: no parameter \"Show\""},
        BadController{"TestDoesNotFitType", R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A"}],
            "transitions": [{"from": "any", "to": "A", "conditions": [{"param": "T", "greater": 1}]}]})",
                      "transitions[0]: conditions[0]: \"greater\" cannot test the trigger \"T\""},
        BadController{"IntTestOnFraction", R"({"parameters": [{"name": "I", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "any", "to": "A", "conditions": [{"param": "I", "equals": 1.5}]}]})",
                      "transitions[0]: conditions[0]: equals: expected a whole number in 32-bit range"},
        BadController{"BadClipInside", R"({"states": [{"name": "A", "clip": {"tracks": [{"property": "size", "keys": [[0, 1]]}]}}]})",
                      "states[0]: clip: tracks[0]: \"property\" must be one of position, rotation, scale, color, alpha, active, enabled"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vl::test
