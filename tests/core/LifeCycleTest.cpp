/*
 * Checks when the world calls a component's callbacks, and how long its sequences and delayed
 * calls live. Probe components write each callback into one shared journal, and the tests compare
 * it with the exact order expected after a step, a build scope, a switch or a destroy. Sequences
 * and timed calls are checked through local logs and counters while the world is stepped in small
 * frames. The journal is shared by all tests here that use Probe, so the fixture clears it before
 * each one.
 */
#include "support/Fixture.h"

namespace vl::test {
namespace {

Journal journal;  // outlives every fixture's world
// Probes write through this pointer while the tests read the journal directly. Both must mean the
// same object, or the comparisons would look at a list nobody fills.
Journal* gJournal = &journal;

struct Probe : Component {
    std::string label = "p";
    void OnCreate() override { gJournal->Add(label + ":Create"); }
    void OnEnable() override { gJournal->Add(label + ":Enable"); }
    void OnDisable() override { gJournal->Add(label + ":Disable"); }
    void OnStart() override { gJournal->Add(label + ":Start"); }
    void OnFrame() override { gJournal->Add(label + ":Frame"); }
    void OnPhysicsStep() override { gJournal->Add(label + ":Physics"); }
    void OnDestroy() override { gJournal->Add(label + ":Destroy"); }
};

class LifeCycleTest : public WorldTest {
protected:
    void SetUp() override { journal.Clear(); }
    Probe* AddProbe(SceneObject& o, const std::string& label, bool enabled = true) {
        // The callback runs before OnCreate, which is why the first entry already carries the
        // label and why a probe disabled here never logs an Enable at creation.
        return o.AddComponent<Probe>([&](Probe& p) {
            p.label = label;
            p.SetEnabled(enabled);
        });
    }
};

TEST_F(LifeCycleTest, CreationStartAndFrameOrder) {
    SceneObject& a = Make("A");
    AddProbe(a, "a");
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:Create", "a:Enable"}));
    journal.Clear();
    // A frame of 0.02 s is long enough for one physics step, which comes before the frame
    // callback. Tests that step by 0.001 s do so to keep Physics out of the journal.
    Step(1, 0.02f);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:Start", "a:Physics", "a:Frame"}));
}

TEST_F(LifeCycleTest, BuildScopeRunsAllCreationsBeforeStarts) {
    world.BeginBuild();
    SceneObject& parent = Make("Parent");
    SceneObject& child = Make("Child", &parent);
    // The child's probe is added first on purpose: the journal below still lists the parent first,
    // so creation follows the scene's order and not the order of adding.
    AddProbe(child, "child");
    AddProbe(parent, "parent");
    SceneObject& off = Make("Off");
    off.SetActive(false);
    AddProbe(off, "off");
    EXPECT_TRUE(journal.entries.empty());
    world.EndBuild();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"parent:Create", "parent:Enable", "child:Create", "child:Enable"}));
}

TEST_F(LifeCycleTest, DisabledComponentIsCreatedButNotStarted) {
    SceneObject& a = Make("A");
    Probe* p = AddProbe(a, "a", false);
    Step();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:Create"}));
    journal.Clear();
    p->SetEnabled(true);
    Step(1, 0.001f);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"a:Enable", "a:Start", "a:Frame"}));
}

TEST_F(LifeCycleTest, DeactivatingParentDisablesChildrenAndDestroyIsDeferred) {
    SceneObject& parent = Make("Parent");
    SceneObject& child = Make("Child", &parent);
    AddProbe(child, "c");
    Step(1, 0.01f);
    journal.Clear();
    parent.SetActive(false);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"c:Disable"}));
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    // Drops the Enable entry that reactivating caused, so that the journal holds only what the
    // destroy brings.
    journal.Clear();
    Ref<SceneObject> ref(&child);
    world.Destroy(child);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    Step(1, 0.001f);
    EXPECT_FALSE(ref);
    // The object still gets its frame callback in the step after Destroy; Disable and Destroy
    // follow at the end of that frame.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"c:Frame", "c:Disable", "c:Destroy"}));
}

struct Waiter : Component {
    std::vector<std::string>* log = nullptr;
    // The log must be set before this runs, because "begin" is written as soon as the sequence
    // starts.
    Sequence Run() {
        log->push_back("begin");
        co_await WaitSeconds(0.5f);
        log->push_back("half");
        co_await NextFrame();
        log->push_back("next");
        co_await EndOfFrame();
        log->push_back("eof");
    }
};

TEST_F(LifeCycleTest, SequenceRunsToFirstWaitAtOnceAndStopsOnDeactivate) {
    std::vector<std::string> log;
    SceneObject& o = Make("W");
    auto* w = o.AddComponent<Waiter>([&](Waiter& x) { x.log = &log; });
    SequenceHandle h = w->StartSequence(w->Run());
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    // Four frames of 0.1 s stay short of the 0.5 s wait; the fifth, below, completes it. One more
    // frame then gives both "next" and "eof", as the end of a frame comes within that same frame.
    StepSeconds(0.4f, 0.1f);
    EXPECT_EQ(log.size(), 1u);
    Step(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "half"}));
    Step(1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "half", "next", "eof"}));
    EXPECT_FALSE(h.running());

    log.clear();
    h = w->StartSequence(w->Run());
    o.SetActive(false);
    // Reactivating does not resume the sequence: a full second passes, twice the wait, and "half"
    // never comes.
    o.SetActive(true);
    StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    EXPECT_FALSE(h.running());
}

TEST_F(LifeCycleTest, InvokeRunsInGameTimeAndEndsWithComponent) {
    SceneObject& o = Make("I");
    Probe* p = AddProbe(o, "i");
    int calls = 0;
    p->InvokeRepeating(
        "Tick", [&] { ++calls; }, 1.0f, 0.1f);
    StepSeconds(0.95f, 0.05f);
    EXPECT_EQ(calls, 0);
    StepSeconds(0.5f, 0.05f);
    EXPECT_EQ(calls, 5);  // at 1.0, 1.1, 1.2, 1.3, 1.4
    p->SetEnabled(false);
    StepSeconds(0.2f, 0.05f);
    // Disabling the component does not stop its repeating call: the time goes from 1.45 to 1.65 s,
    // which adds the calls at 1.5 and 1.6.
    EXPECT_EQ(calls, 7);
    world.time().timeScale = 0;
    StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(calls, 7);
    // Time has to run again before the destroy; otherwise the count would stay at 7 merely because
    // the clock stands still.
    world.time().timeScale = 1;
    world.Destroy(*p);
    Step(1, 0.001f);  // takes effect at the end of this frame
    StepSeconds(1.0f, 0.05f);
    EXPECT_EQ(calls, 7);
}

// Cancelling keeps to its owner and its name: the others' calls run on, and an owner
// that cancelled everything can schedule again.
TEST_F(LifeCycleTest, CancelKeepsToItsOwnerAndName) {
    Probe* a = AddProbe(Make("A"), "a");
    Probe* b = AddProbe(Make("B"), "b");
    std::vector<std::string> ran;
    auto note = [&](const char* what) { return [&ran, what] { ran.push_back(what); }; };
    a->Invoke("Open", note("a.Open"), 0.1f);
    a->Invoke("Close", note("a.Close"), 0.1f);
    b->Invoke("Open", note("b.Open"), 0.1f);
    a->CancelInvoke("Open");
    StepSeconds(0.2f, 0.05f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a.Close", "b.Open"}));
    ran.clear();
    a->Invoke("Open", note("a.Open"), 0.1f);
    b->Invoke("Close", note("b.Close"), 0.1f);
    a->CancelInvoke();
    a->Invoke("Late", note("a.Late"), 0.1f);
    // The object goes at the end of the first 0.05 s frame, before its "Close" is due at 0.1 s, so
    // that call never runs.
    world.Destroy(b->object());
    StepSeconds(0.2f, 0.05f);
    EXPECT_EQ(ran, (std::vector<std::string>{"a.Late"}));
}

}  // namespace
}  // namespace vl::test

namespace vl::test {
namespace {

struct Late : Component {};
struct Early : Component {
    Late* seen = nullptr;
    // Looks for the other component during creation, the earliest callback, and keeps the result
    // for the test to compare.
    void OnCreate() override { seen = world().FindFirst<Late>(); }
};

TEST_F(WorldTest, CreationStepsSeeObjectsLaterInTheScene) {
    world.BeginBuild();
    Early* early = Make("First").AddComponent<Early>();
    SceneObject& later = Make("Later");
    Late* late = Make("Child", &later).AddComponent<Late>();
    // Creation callbacks wait until here, when the whole scene exists. Without the build scope,
    // OnCreate would run inside AddComponent, before the second object was made, and find nothing.
    world.EndBuild();
    EXPECT_EQ(early->seen, late);
}

}  // namespace
}  // namespace vl::test
