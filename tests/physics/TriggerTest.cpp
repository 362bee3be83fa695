#include <functional>

#include "PhysicsFixture.h"

namespace vl::test {
namespace {

Journal journal;  // outlives every fixture's world: teardown delivers exits too

// Writes "Receiver enter Other" / "Receiver exit Other".
struct TriggerLog : Component {
    std::function<void(Collider&)> onEnter;
    void OnTriggerEnter(Collider& other) override {
        journal.Add(object().name() + " enter " + other.object().name());
        if (onEnter) onEnter(other);
    }
    void OnTriggerExit(Collider& other) override { journal.Add(object().name() + " exit " + other.object().name()); }
};

class TriggerTest : public PhysicsTest {
protected:
    void SetUp() override {
        journal.Clear();
        zone = &Box("Zone", {0, 0, 0}, {2, 2, 2}, true);
        zone->object().AddComponent<TriggerLog>();
        visitor = &Box("Visitor", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
        visitor->object().AddComponent<TriggerLog>();
    }
    // One physics step per frame.
    void StepPhysics(int n = 1) { Step(n, world.time().fixedDeltaTime); }
    void Enter() {
        visitor->transform().SetPosition({0, 0, 0});
        StepPhysics();
    }
    const std::vector<std::string> kEnter{"Zone enter Visitor", "Visitor enter Zone"};
    const std::vector<std::string> kExit{"Zone exit Visitor", "Visitor exit Zone"};
    BoxCollider* zone = nullptr;
    BoxCollider* visitor = nullptr;
};

TEST_F(TriggerTest, EnterOnceWhileInsideThenExit) {
    StepPhysics();
    EXPECT_TRUE(journal.entries.empty());
    Enter();
    EXPECT_EQ(journal.entries, kEnter);
    journal.Clear();
    visitor->transform().SetPosition({0.5f, 0, 0});
    StepPhysics(3);
    EXPECT_TRUE(journal.entries.empty());
    EXPECT_EQ(physics().TriggerContacts(*zone), std::vector<Collider*>{visitor});
    visitor->transform().SetPosition({5, 0, 0});
    StepPhysics();
    EXPECT_EQ(journal.entries, kExit);
    EXPECT_TRUE(physics().TriggerContacts(*zone).empty());
}

// Each way of leaving produces one exit to both sides, at once where the
// collider leaves the world, at the next step where a flag changes.
enum class Leave { Disable,
                   Deactivate,
                   Destroy,
                   DestroyCollider,
                   DisableZone,
                   DeactivateZone,
                   BecomeTrigger,
                   ZoneSolid };

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<Leave> {
protected:
    bool LeaveNow(Leave how) {  // true when the exit is due before the next step
        switch (how) {
            case Leave::Disable: visitor->SetEnabled(false); return true;
            case Leave::Deactivate: visitor->object().SetActive(false); return true;
            case Leave::Destroy:
                world.Destroy(visitor->object());
                Step(1, 0);
                return true;
            case Leave::DestroyCollider:
                world.Destroy(*visitor);
                Step(1, 0);
                return true;
            case Leave::DisableZone: zone->SetEnabled(false); return true;
            case Leave::DeactivateZone: zone->object().SetActive(false); return true;
            case Leave::BecomeTrigger: visitor->isTrigger = true; return false;
            case Leave::ZoneSolid: zone->isTrigger = false; return false;
        }
        return false;
    }
};

TEST_P(TriggerLeaveTest, ExitsOnce) {
    Enter();
    journal.Clear();
    if (!LeaveNow(GetParam())) {
        EXPECT_TRUE(journal.entries.empty());
        StepPhysics();
    }
    EXPECT_EQ(journal.entries, kExit);
    journal.Clear();
    StepPhysics(2);
    EXPECT_TRUE(journal.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(Leave::Disable, Leave::Deactivate, Leave::Destroy, Leave::DestroyCollider,
                                           Leave::DisableZone, Leave::DeactivateZone, Leave::BecomeTrigger,
                                           Leave::ZoneSolid));

TEST_F(TriggerTest, DisabledComponentsStillHear) {
    visitor->object().GetComponent<TriggerLog>()->SetEnabled(false);
    Enter();
    EXPECT_EQ(journal.entries, kEnter);
}

TEST_F(TriggerTest, BackInAfterReenable) {
    Enter();
    visitor->SetEnabled(false);
    journal.Clear();
    visitor->SetEnabled(true);
    EXPECT_TRUE(journal.entries.empty());
    StepPhysics();
    EXPECT_EQ(journal.entries, kEnter);
}

TEST_F(TriggerTest, MoversBodiesAndStaticBoxesAreSeenTriggersAndOwnObjectAreNot) {
    CharacterMover& mover = Mover("Walker", {-5, 0, 0});
    mover.object().AddComponent<TriggerLog>();
    SceneObject& ball = Make("Ball");
    ball.transform().SetPosition({0, 1.6f, 0});
    ball.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.5f, 0.5f, 0.5f}; });
    ball.AddComponent<RigidBody>();
    // A wall already inside the zone, a trigger overlapping it, and a solid box on the zone's own object.
    Box("Wall", {0.9f, 0, 0}, {0.3f, 2, 2});
    Box("OtherZone", {-0.9f, 0, 1.2f}, {1, 1, 1}, true);
    zone->object().AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.5f, 0.5f, 0.5f}; });
    StepPhysics();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Zone enter Wall"}));
    journal.Clear();
    // The ball falls into the zone, the walker walks in.
    StepPhysics(20);
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Zone enter Ball"}));
    journal.Clear();
    mover.Move({4.6f, 0, 0});
    StepPhysics();
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Zone enter Walker", "Walker enter Zone"}));
}

TEST_F(TriggerTest, HandlersMayDisableAndDestroyDuringDelivery) {
    // A second visitor enters in the same step; the zone's handler switches it off
    // before its enter is delivered, so it neither enters nor exits.
    BoxCollider& second = Box("Second", {0, 0, 0.2f}, {0.5f, 0.5f, 0.5f});
    zone->object().GetComponent<TriggerLog>()->onEnter = [&](Collider& other) {
        if (&other == visitor) {
            second.SetEnabled(false);
            world.Destroy(visitor->object());
        }
    };
    Enter();  // the destroy completes at the end of that frame
    std::vector<std::string> expected = kEnter;
    expected.insert(expected.end(), kExit.begin(), kExit.end());
    EXPECT_EQ(journal.entries, expected);
}

TEST(TriggerTeardown, ClosingTheWorldDeliversExitsSafely) {
    journal.Clear();
    {
        World w;
        for (const char* name : {"Zone", "Visitor"}) {
            SceneObject& o = w.CreateObject(name);
            o.AddComponent<BoxCollider>([&](BoxCollider& b) { b.isTrigger = o.name() == "Zone"; });
            o.AddComponent<TriggerLog>();
        }
        w.RunFrame(w.time().fixedDeltaTime);
        ASSERT_EQ(journal.entries.size(), 2u);
        journal.Clear();
    }
    // The visitor goes first (roots close from the back) and both hear of it.
    EXPECT_EQ(journal.entries, (std::vector<std::string>{"Zone exit Visitor", "Visitor exit Zone"}));
}

}  // namespace
}  // namespace vl::test
