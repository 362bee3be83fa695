// The carrying character: walking while W is held, and one object at a time from
// a pick-up zone to a drop zone.
#include <memory>

#include "EnemyFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "game/enemies/PersonControl.h"

namespace vl::test {
namespace {

// Drives a PersonControl through key input and direct calls and checks what it does to its body,
// its animator, the two buttons and the carried object. SetUp() builds a person at z = -10, clear
// of the zones that tests place at the origin or further along x. Zone() adds tagged triggers, and
// GoTo() puts the person inside or outside them. Entering a zone records the object and shows a
// button, and only then do PickUp() or PutDown() have something to act on. A carry runs pick-up
// zone, PickUp(), drop zone, PutDown(), in that order.
class Carrier : public WorldTest {
protected:
    PersonControl* person = nullptr;
    Animator* animator = nullptr;
    RigidBody* body = nullptr;
    SceneObject* pickUpButton = nullptr;
    SceneObject* dropButton = nullptr;

    void SetUp() override {
        pickUpButton = &Hidden("PickUpButton");
        dropButton = &Hidden("DropButton");
        SceneObject& o = Make("Person");
        o.transform().SetPosition({0, 0, -10});
        o.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {0.6f, 1.8f, 0.6f}; });
        // The scene has no floor, so with gravity on the person would fall and the velocity checks
        // for zero would fail.
        body = o.AddComponent<RigidBody>([](RigidBody& r) { r.useGravity = false; });
        animator = o.AddComponent<Animator>([](Animator& a) {
            a.controller = Controller({{"Speed", AnimParamType::Float}, {"isDeath", AnimParamType::Bool}});
        });
        SceneObject& hold = Make("Hold", &o);
        // The hold point is a child of the person, so whatever hangs from it follows without being
        // moved itself.
        hold.transform().SetLocalPosition({0, 1, 0.5f});
        person = o.AddComponent<PersonControl>([&](PersonControl& p) {
            p.holdPoint = &hold.transform();
            p.pickUpButton = pickUpButton;
            p.dropButton = dropButton;
        });
        Step();
    }
    // Buttons start inactive, so a later activeSelf() of true shows that entering a zone switched
    // them on.
    SceneObject& Hidden(const std::string& name) {
        SceneObject& o = Make(name);
        o.SetActive(false);
        return o;
    }
    // A trigger capsule tagged as a zone, with a renderer (a pick-up's mesh or a drop marker).
    SceneObject& Zone(const std::string& name, const std::string& tag, Vec3 at) {
        SceneObject& o = Make(name);
        o.SetTag(tag);
        o.transform().SetPosition(at);
        // The 35 degree turn is there for the carry test: the crate and the drop spot both have
        // it, so an object that ends up unturned has had its rotation reset, not kept or copied.
        o.transform().SetEulerAngles({0, 35, 0});
        o.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
            c.isTrigger = true;
            c.radius = 0.8f;
        });
        o.AddComponent<MeshRenderer>();
        return o;
    }
    // Places the person directly instead of walking it. The step afterwards lets physics notice
    // the zone entered or left, so callers can check the buttons at once.
    void GoTo(Vec3 p) {
        person->transform().SetPosition(p);
        Step();
    }
    // A queued key takes effect in the frame that follows, hence the step before any check.
    void Key(bool down) {
        world.input().QueueKey(Key::W, down);
        Step();
    }
};

TEST_F(Carrier, HoldingWWalksForwardAndReleasingStopsAtOnce) {
    // A quarter turn about the vertical points forward along +x, so the speed must show up in x
    // and leave z at zero.
    person->transform().SetEulerAngles({0, 90, 0});
    Key(true);
    EXPECT_TRUE(person->isWalking);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 1);
    // forwardSpeed times the frame duration: the speed depends on the frame rate.
    EXPECT_NEAR(body->velocity.x, 10 * kFrame, 1e-5f);
    EXPECT_NEAR(body->velocity.z, 0, 1e-5f);
    const float from = person->transform().position().x;
    StepSeconds(1);
    // A velocity of 10 * kFrame held for one second covers 10 * kFrame metres, not 10. With a
    // frame of 1/60 s that is about 0.17 m.
    EXPECT_NEAR(person->transform().position().x - from, 10 * kFrame, 0.02f);
    Key(false);
    EXPECT_FALSE(person->isWalking);
    EXPECT_EQ(body->velocity, Vec3{});
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0);
    const Vec3 stopped = person->transform().position();
    StepSeconds(0.5f);
    EXPECT_EQ(person->transform().position(), stopped) << "the walk sequences ended";
}

TEST_F(Carrier, DeadCharacterDoesNotWalk) {
    animator->SetBool("isDeath", true);
    // 0.5 is neither the 1 of walking nor the 0 of standing, so any write to Speed by the control
    // would show in the last check.
    animator->SetFloat("Speed", 0.5f);
    Key(true);
    StepSeconds(0.5f);
    EXPECT_FALSE(person->isWalking);
    EXPECT_EQ(body->velocity, Vec3{});
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.5f);
}

TEST_F(Carrier, StopWalkingFromAnOnScreenControlWorksLikeTheKey) {
    person->StartWalking();
    // No frame runs between the calls, so StartWalking() and StopWalking() must each set the
    // velocity themselves.
    EXPECT_GT(body->velocity.Length(), 0);
    person->StopWalking();
    EXPECT_EQ(body->velocity, Vec3{});
}

TEST_F(Carrier, CarriesAnObjectFromItsZoneToADropZone) {
    SceneObject& crate = Zone("Crate", "objPickup", {0, 0, 0});
    SceneObject& spot = Zone("Spot", "objLower", {10, 0, 0});

    GoTo({0, 0, 0});
    EXPECT_TRUE(pickUpButton->activeSelf());
    // The crate is recorded on entry, before PickUp(). A non-null carriedObject therefore does not
    // mean something is being carried; isCarrying tells that.
    EXPECT_EQ(person->carriedObject.get(), &crate);
    person->PickUp();
    EXPECT_TRUE(person->isCarrying);
    EXPECT_FALSE(pickUpButton->activeSelf());
    // The crate is its own pick-up zone. With its collider off, it stops acting as one while it
    // moves with the person.
    EXPECT_FALSE(crate.GetComponent<CapsuleCollider>()->enabled());
    EXPECT_EQ(crate.transform().parent(), person->holdPoint.get());
    EXPECT_NEAR(Distance(crate.transform().position(), person->holdPoint->position()), 0, 1e-5f);

    GoTo({10, 0, 0});
    EXPECT_TRUE(dropButton->activeSelf());
    EXPECT_EQ(person->dropSpot.get(), &spot);
    EXPECT_NEAR(Distance(crate.transform().position(), person->holdPoint->position()), 0, 1e-5f) << "rides along";
    person->PutDown();
    EXPECT_FALSE(person->isCarrying);
    EXPECT_EQ(crate.transform().parent(), nullptr);
    // Compared without a tolerance: the crate takes the spot's exact position, and no offset from
    // the hand remains.
    EXPECT_EQ(crate.transform().position(), spot.transform().position());
    EXPECT_NEAR(AngleBetween(crate.transform().rotation(), Quat::Identity()), 0, 1e-4f);
    EXPECT_TRUE(crate.activeInHierarchy());
    EXPECT_FALSE(dropButton->activeSelf());
    EXPECT_FALSE(spot.GetComponent<CapsuleCollider>()->enabled()) << "the zone is spent";
    EXPECT_FALSE(spot.GetComponent<MeshRenderer>()->enabled()) << "its marker gives way to the object";

    // Walking back through the spent zone offers nothing.
    GoTo({0, 0, -10});
    // The person had to leave first, as standing still inside a volume gives no new entry to test.
    GoTo({10, 0, 0});
    EXPECT_FALSE(dropButton->activeSelf());
}

TEST_F(Carrier, LeavingAZoneHidesItsButton) {
    Zone("Crate", "objPickup", {0, 0, 0});
    GoTo({0, 0, 0});
    ASSERT_TRUE(pickUpButton->activeSelf());
    GoTo({0, 0, -10});
    EXPECT_FALSE(pickUpButton->activeSelf());
}

TEST_F(Carrier, PickUpZoneWhileCarryingOffersNothingAndKeepsTheLoad) {
    SceneObject& crate = Zone("Crate", "objPickup", {0, 0, 0});
    Zone("Barrel", "objPickup", {5, 0, 0});
    GoTo({0, 0, 0});
    person->PickUp();
    GoTo({5, 0, 0});
    EXPECT_FALSE(pickUpButton->activeSelf());
    // Entering the second zone must not replace the recorded object, or PutDown() would act on the
    // barrel while the crate stayed in the hand.
    EXPECT_EQ(person->carriedObject.get(), &crate);
}

TEST_F(Carrier, DropZoneWhileEmptyHandedOffersNothingAndPutDownDoesNothing) {
    SceneObject& spot = Zone("Spot", "objLower", {10, 0, 0});
    GoTo({10, 0, 0});
    EXPECT_FALSE(dropButton->activeSelf());
    person->PutDown();
    EXPECT_TRUE(spot.GetComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(spot.GetComponent<MeshRenderer>()->enabled());
    // An entry with empty hands is not even recorded, so a later PutDown() has no spot to spend.
    EXPECT_EQ(person->dropSpot.get(), nullptr);
}

TEST_F(Carrier, PickUpWithoutAZoneSaysSo) {
    person->PickUp();
    EXPECT_FALSE(person->isCarrying);
    EXPECT_TRUE(logs.HasError("/Person PersonControl: PickUp with no pick-up zone entered; nothing is picked up"));
}

}  // namespace
}  // namespace vl::test
