// Clip tracks written to the object and its descendants, cross-fades, clip data errors.
#include "anim/AnimTestSupport.h"

namespace vl::test {
namespace {

// One state playing one clip that has `tracks`.
std::string OneClip(const std::string& tracks, bool loop = false) {
    // `tracks` is pasted between the brackets of the JSON list, so it must be one or more track
    // objects joined by commas, without brackets of its own. The clip is given no "length", so its
    // end comes from the last key of its tracks. It has no name either, and errors call it by its
    // state, "S".
    return R"({"states": [{"name": "S", "clip": {"loop": )" + std::string(loop ? "true" : "false") +
           R"(, "tracks": [)" + tracks + "]}}]}";
}

// Members are initialised in the order they are declared, so `root` must stay above `panel` and
// `label`, which take it or each other as parent. Panel carries no Tint, so colour, alpha and
// "enabled" tracks in these tests go to Root or to "Panel/Label".
class ClipTest : public AnimatorTest {
protected:
    SceneObject& root = Make("Root");
    SceneObject& panel = Make("Panel", &root);
    SceneObject& label = Make("Label", &panel);
    Tint* rootTint = root.AddComponent<Tint>();
    Tint* labelTint = label.AddComponent<Tint>();
};

TEST_F(ClipTest, KeysAreInterpolatedAndWrittenAtTheirTimes) {
    // A track without "path" writes to the object that holds the animator. The colour track mixes
    // both key forms, a hex string and a list of four numbers.
    Animate(root, OneClip(R"(
        {"property": "position", "keys": [[0, [0, 0, 0]], [1, [10, 0, -4]]]},
        {"property": "scale", "keys": [[0, [1.6, 0.5, 1]], [0.5, [1, 1, 1]]]},
        {"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
        {"property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "Panel/Label", "property": "color", "keys": [[0, "#000000"], [1, [1, 0.5, 0, 0.5]]]})"));
    // One step lands a quarter into the 1 s tracks but halfway into the 0.5 s scale track:
    // position x is 10 * 0.25 = 2.5, while scale x is (1.6 + 1) / 2 = 1.3. The hex colour has no
    // alpha digits and counts as opaque, so the label's alpha runs from 1 to 0.5 and reads 1 - 0.5
    // * 0.25 = 0.875.
    Step(1, 0.25f);
    const Transform& t = root.transform();
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.5f);
    EXPECT_FLOAT_EQ(t.localPosition().z, -1.0f);
    EXPECT_NEAR(t.localScale().x, 1.3f, 1e-6);
    EXPECT_NEAR(t.localScale().y, 0.75f, 1e-6);
    EXPECT_NEAR(t.localEulerAngles().y, 22.5f, 1e-3);
    EXPECT_FLOAT_EQ(rootTint->color.a, 0.25f);
    EXPECT_FLOAT_EQ(rootTint->color.r, 1.0f);  // alpha tracks leave the colour alone
    EXPECT_FLOAT_EQ(labelTint->color.r, 0.25f);
    EXPECT_FLOAT_EQ(labelTint->color.a, 0.875f);

    // The scale track ran out at 0.5 s and must hold its last key while the longer tracks play on.
    // Scale and colour are compared exactly here, so the last key has to come out without
    // rounding.
    Step(3, 0.25f);  // at the end
    EXPECT_FLOAT_EQ(t.localPosition().x, 10.0f);
    EXPECT_EQ(t.localScale(), Vec3(1, 1, 1));
    EXPECT_NEAR(t.localEulerAngles().y, 90.0f, 1e-3);
    EXPECT_EQ(labelTint->color, Color(1, 0.5f, 0, 0.5f));
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(ClipTest, FinishedClipLeavesThePropertiesToCode) {
    Animate(root, OneClip(R"({"property": "position", "keys": [[0, [0, 0, 0]], [0.5, [1, 0, 0]]]})"));
    // Three steps reach 0.75 s, past the last key at 0.5 s. Only then is the position set by hand;
    // a clip still writing its end pose would put x back to 1 in the steps that follow.
    Step(3, 0.25f);
    root.transform().SetLocalPosition({5, 0, 0});
    Step(3, 0.25f);
    EXPECT_EQ(root.transform().localPosition(), Vec3(5, 0, 0));
}

TEST_F(ClipTest, LoopingClipWrapsAround) {
    Animate(root, OneClip(R"({"property": "position", "keys": [[0, [0, 0, 0]], [1, [4, 0, 0]]]})", true));
    // 1.25 s wraps to 0.25 s in the 1 s clip, and 4 * 0.25 = 1.
    Step(5, 0.25f);  // 1.25 s
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 1.0f);
}

TEST_F(ClipTest, StepTracksHoldEachKey) {
    Animate(root, OneClip(R"({"property": "alpha", "interp": "step", "keys": [[0, 1], [0.5, 0.2], [1, 0]]})"));
    // At 0.25 s the key at 0 still holds, with no blend towards 0.2. The second step lands exactly
    // on the key at 0.5 s, and a key counts from its own time on.
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(rootTint->color.a, 1.0f);
    Step(1, 0.25f);
    EXPECT_FLOAT_EQ(rootTint->color.a, 0.2f);
}

TEST_F(ClipTest, ActiveAndEnabledTracksSwitchDescendants) {
    Animate(root, OneClip(R"(
        {"path": "Panel", "property": "active", "keys": [[0, true], [0.5, false]]},
        {"path": "Panel/Label", "property": "enabled", "component": "Tint", "keys": [[0, true], [0.25, false]]})"));
    // The "enabled" key at 0.25 s already applies in this step, the "active" one at 0.5 s in the
    // next. The animator sits on Root, so switching Panel off does not stop it.
    Step(1, 0.25f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(labelTint->enabled());
    Step(1, 0.25f);
    EXPECT_FALSE(panel.activeSelf());
}

TEST_F(ClipTest, TrackOnAMissingPathLogsOnceAndTheRestStillPlays) {
    // No child of Panel matches the first path. The clip loops, so the bad track is met on every
    // pass, yet the exact comparison of the log below allows a single line and no other error.
    Animate(root, OneClip(R"(
        {"path": "Panel/Lable", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"property": "alpha", "keys": [[0, 0], [1, 1]]})",
                          true));
    Step(8, 0.25f);
    // A whole number of loops reads as the start of the clip, so alpha is the first key's 0 and
    // not the last key's 1.
    EXPECT_FLOAT_EQ(rootTint->color.a, 0.0f);  // 2 s into a 1 s loop
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{
                                 "Animator on /Root: clip \"S\" animates alpha of \"Panel/Lable\", which does not exist"}));
}

TEST_F(ClipTest, CrossFadeBlendsFromTheSourcePose) {
    // A has no alpha track, so the fade into B needs another source for alpha: the value found on
    // the object. The single keys make both poses constant, which leaves the blend weight as the
    // only thing that moves.
    Animator* a = Animate(root, R"({"parameters": [{"name": "Go", "type": "trigger"}],
        "states": [{"name": "A", "clip": {"tracks": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]}},
                   {"name": "B", "clip": {"tracks": [{"property": "position", "keys": [[0, [8, 0, 0]]]},
                                                     {"property": "alpha", "keys": [[0, 0]]}]}}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "Go"}], "duration": 1}]})");
    Step(1, 0.25f);
    a->SetTrigger("Go");
    // The step that takes the trigger also advances the fade, to 0.25 of its 1 s: x is 8 * 0.25 =
    // 2, and alpha goes from 1 towards 0 and stands at 0.75. IsInState already names the target
    // while the fade runs.
    Step(1, 0.25f);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_TRUE(a->isInTransition());
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(rootTint->color.a, 0.75f);  // from the alpha it had when the fade began
    // These steps bring the fade to exactly 1 s, which must end it and leave B's pose unblended.
    Step(3, 0.25f);
    EXPECT_FALSE(a->isInTransition());
    EXPECT_FLOAT_EQ(root.transform().localPosition().x, 8.0f);
    EXPECT_FLOAT_EQ(rootTint->color.a, 0.0f);
}

// `json` is a whole clip, and `error` is the full message, compared character by character. `name`
// becomes part of the test's name, so GoogleTest needs it unique and made of letters, digits and
// underscores.
struct BadClip {
    const char* name;
    const char* json;
    const char* error;
};

class ClipErrors : public ::testing::TestWithParam<BadClip> {};

TEST_P(ClipErrors, NamesThePlaceOfTheError) {
    std::string error;
    // A clip with an error yields null and never a partly read clip; the message goes to the
    // string passed in.
    EXPECT_EQ(ClipFrom(GetParam().json, &error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Data, ClipErrors,
    ::testing::Values(
        BadClip{"KeysOutOfOrder", R"({"tracks": [{"property": "alpha", "keys": [[0, 1], [0.5, 0], [0.2, 1]]}]})",
                "tracks[0]: keys[2]: keys must be in time order"},
        BadClip{"WrongValueShape", R"({"tracks": [{"property": "position", "keys": [[0, 1]]}]})",
                "tracks[0]: keys[0]: expected a list of 3 numbers"},
        BadClip{"NoKeys", R"({"tracks": [{"property": "alpha", "keys": []}]})",
                "tracks[0]: expected \"keys\": [[time, value], ...] with at least one key"},
        BadClip{"EnabledWithoutComponent", R"({"tracks": [{"property": "enabled", "keys": [[0, true]]}]})",
                "tracks[0]: \"component\" names the component type of an \"enabled\" track, and only there"},
        BadClip{"AbsolutePath", R"({"tracks": [{"path": "/Canvas", "property": "alpha", "keys": [[0, 1]]}]})",
                "tracks[0]: path: expected a relative path such as \"Panel/Label\""},
        BadClip{"EventWithoutMethod", R"({"events": [{"time": 0.5}]})",
                "events[0]: an event needs \"time\" and \"method\""},
        BadClip{"NegativeTime", R"({"events": [{"time": -1, "method": "X"}]})",
                "events[0]: expected a time in seconds, not negative"},
        BadClip{"LengthBeforeLastKey", R"({"length": 0.5, "events": [{"time": 1, "method": "X"}]})",
                "length: the clip has keys or events up to 1 s, past its length"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vl::test
