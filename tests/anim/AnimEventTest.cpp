// Animation events: once per pass, loops, arguments, receivers.
#include <string>
#include <vector>

#include "anim/AnimTestSupport.h"
#include "engine/scene/Registry.h"

namespace vl::test {
namespace {

// Receives events and notes each call with the state time it came at.
struct EventProbe : Component {
    // Entries read name@time, in call order, so one comparison checks order, count and timing.
    std::vector<std::string> calls;
    void Note(const std::string& what) {
        // Without an Animator on the object the time is noted as -1.
        const Animator* a = GetComponent<Animator>();
        calls.push_back(what + "@" + TextFloat(a ? a->stateTime() : -1, true));
    }
    void A() { Note("A"); }
    void B() { Note("B"); }
    void C() { Note("C"); }
    void Count(int n) { Note("Count" + std::to_string(n)); }
    void Say(std::string s) { Note("Say:" + s); }
    void Hide() {
        Note("Hide");
        object().SetActive(false);
    }
};

// A second receiver of the same method: every component that has it is called.
struct OtherProbe : Component {
    int hits = 0;
    void A() { ++hits; }
};

// The events text is pasted unescaped between the brackets, so it must be comma-separated JSON
// objects. The clip is always 1 s long, and the state name S is what the error messages show as
// the clip name.
std::string ClipWithEvents(const std::string& events, bool loop) {
    return R"({"states": [{"name": "S", "clip": {"length": 1, "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "events": [)" + events + "]}}]}";
}

constexpr const char* kThreeEvents =
    R"({"time": 0, "method": "A"}, {"time": 0.5, "method": "B"}, {"time": 1, "method": "C"})";

class EventTest : public AnimatorTest {
protected:
    // Members are initialised in declaration order, so o must stay above probe, which is added to
    // it.
    SceneObject& o = Make("Figure");
    EventProbe* probe = o.AddComponent<EventProbe>();
};

TEST_F(EventTest, EachEventFiresOnceWhenPlaybackPassesIt) {
    Animate(o, ClipWithEvents(kThreeEvents, false));
    Step(12, 0.25f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"A@0.25", "B@0.5", "C@1"}));
}

TEST_F(EventTest, LoopingClipFiresItsEventsInEveryPass) {
    Animate(o, ClipWithEvents(kThreeEvents, true));
    Step(10, 0.25f);  // 2.5 s
    // The end of one pass comes before the start of the next.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"A@0.25", "B@0.5", "C@1", "A@1", "B@1.5", "C@2", "A@2",
                                                      "B@2.5"}));
}

TEST_F(EventTest, OneLongFrameFiresEveryPassInOrder) {
    Animate(o, ClipWithEvents(R"({"time": 0.5, "method": "B"}, {"time": 0.75, "method": "C"})", true));
    Step(1, 2.0f);
    // The single 2 s step covers two passes. The state time has already moved to 2 when the events
    // are raised, so all four calls read @2 and only their order shows the passes.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"B@2", "C@2", "B@2", "C@2"}));
}

TEST_F(EventTest, EveryComponentWithTheMethodIsCalled) {
    auto* other = o.AddComponent<OtherProbe>();
    Animate(o, ClipWithEvents(R"({"time": 0, "method": "A"})", false));
    // The second step checks that an event at time 0 does not fire again.
    Step(2);
    EXPECT_EQ(probe->calls.size(), 1u);
    EXPECT_EQ(other->hits, 1);
}

TEST_F(EventTest, ArgumentsReachTheMethod) {
    Animate(o, ClipWithEvents(R"({"time": 0.25, "method": "Count", "arg": 3}, {"time": 0.5, "method": "Say", "arg": "boo"})",
                              false));
    Step(2, 0.25f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Count3@0.25", "Say:boo@0.5"}));
}

TEST_F(EventTest, MissingReceiverOrWrongArgumentLogsOnceAndSkipsTheCall) {
    Animate(o, ClipWithEvents(R"({"time": 0.25, "method": "Shake"}, {"time": 0.5, "method": "Count", "arg": "x"})",
                              true));
    // Each faulty event is passed three times, yet the log must hold one line for each.
    Step(12, 0.25f);  // three passes
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_EQ(logs.Errors(),
              (std::vector<std::string>{
                  "Animator on /Figure: no component has a scene method \"Shake\" for the event of clip \"S\"",
                  "Animator on /Figure: the event \"Count\" of clip \"S\" has the wrong argument for EventProbe.Count"}));
}

TEST_F(EventTest, EventThatHidesTheObjectEndsThePass) {
    // Both events sit at 0.5 s, so the order in the list decides: Hide runs first and deactivates
    // the object, and B is skipped within the same frame.
    Animator* a = Animate(o, ClipWithEvents(R"({"time": 0.5, "method": "Hide"}, {"time": 0.5, "method": "B"})", false));
    // Only two of the four steps advance the state, which stops at 0.5 s once the object is
    // hidden.
    Step(4, 0.25f);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Hide@0.5"}));
    // Shown again, the clip goes on from where it was hidden; B's moment has passed.
    o.SetActive(true);
    Step(4, 0.25f);
    EXPECT_EQ(probe->calls.size(), 1u);
    // The four steps after showing add 1 s to the 0.5 s reached before. State time runs on past
    // the 1 s length of a clip that does not loop.
    EXPECT_FLOAT_EQ(a->stateTime(), 1.5f);
}

TEST_F(EventTest, EventsOfARestartedStateFireAgain) {
    Animator* a = Animate(o, ClipWithEvents(R"({"time": 0.25, "method": "A"})", false));
    Step(2, 0.25f);
    // Play on the current state starts it again from 0. Had it simply gone on from 0.5 s, A at
    // 0.25 s would not be passed a second time.
    a->Play("S");
    Step(2, 0.25f);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"A@0.25", "A@0.25"}));
}

}  // namespace

// The strings are the names a clip's "method" is matched against, so a probe method left out here
// is reported as missing. EventProbe is local to this file, which is why its registration stands
// here, outside the unnamed namespace.
void DescribeEventProbe(Registry& registry) {
    registry.AddComponent<EventProbe>()
        .Method("A", &EventProbe::A)
        .Method("B", &EventProbe::B)
        .Method("C", &EventProbe::C)
        .Method("Count", &EventProbe::Count)
        .Method("Say", &EventProbe::Say)
        .Method("Hide", &EventProbe::Hide);
}
void DescribeOtherProbe(Registry& registry) {
    registry.AddComponent<OtherProbe>().Method("A", &OtherProbe::A);
}

}  // namespace vl::test
