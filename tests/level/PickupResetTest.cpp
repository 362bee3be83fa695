// Carried objects put back at their start pose whenever they are enabled again.
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/PickUpObjectsStart.h"
#include "game/level/ResetPickup.h"
#include "support/Fixture.h"

namespace vl {
namespace {

// Away from the origin, and turned by the angles below, so an object merely put back to a default
// pose would fail the checks.
constexpr Vec3 kStart{2, 0.5f, -3};
constexpr Vec3 kStartAngles{0, 90, 0};

// The cases share one course: build an object, add the script under test, let it start, disturb
// the object, switch it off and on, then see what came back.
class PickupResetTest : public test::WorldTest {
protected:
    SceneObject* hold = nullptr;

    void SetUp() override { hold = &Make("HoldPoint"); }

    // Has no reset script yet; the tests add it afterwards, when the renderer and colliders are
    // there to be found.
    SceneObject& Carryable(const char* name) {
        SceneObject& o = Make(name);
        o.transform().SetPosition(kStart);
        o.transform().SetEulerAngles(kStartAngles);
        o.AddComponent<MeshRenderer>();
        o.AddComponent<CapsuleCollider>();
        o.AddComponent<BoxCollider>();
        return o;
    }
    // What the carrying character does: onto the hold point, moved, colliders and renderer switched.
    void CarryAway(SceneObject& o) {
        o.transform().SetParent(&hold->transform());
        hold->transform().SetPosition({10, 1, 10});
        // Relative to the hold point, so the object ends up at (10, 1, 11) in the world, well away
        // from its start.
        o.transform().SetLocalPosition({0, 0, 1});
        o.transform().SetLocalEulerAngles({30, 0, 0});
        o.GetComponent<MeshRenderer>()->SetEnabled(false);
        o.GetComponent<CapsuleCollider>()->SetEnabled(false);
        // Left on, so that a box found off later must have been switched off by the reset.
        o.GetComponent<BoxCollider>()->SetEnabled(true);
        o.GetComponent<CapsuleCollider>()->isTrigger = false;
        Step();
    }
    void Reactivate(SceneObject& o) {
        // The off and on states get a step each, so the object spends a full frame inactive.
        o.SetActive(false);
        Step();
        o.SetActive(true);
        Step();
    }
    static void ExpectStartPose(const SceneObject& o) {
        // World position, so the check also holds for an object that still hangs on the hold
        // point.
        const Vec3 p = o.transform().position();
        EXPECT_NEAR(p.x, kStart.x, 1e-4f);
        EXPECT_NEAR(p.y, kStart.y, 1e-4f);
        EXPECT_NEAR(p.z, kStart.z, 1e-4f);
        // Compares the rotations themselves, as different Euler angles can describe the same one.
        EXPECT_LT(AngleBetween(o.transform().rotation(), Quat::Euler(kStartAngles)), 0.01f);
    }
};

TEST_F(PickupResetTest, TheFirstEnablingLeavesTheObjectWhereTheSceneHasIt) {
    SceneObject& a = Carryable("A");
    auto* visible = a.AddComponent<PickUpObjectsStart>();
    SceneObject& b = Carryable("B");
    auto* trigger = b.AddComponent<ResetPickup>();
    Step();
    ExpectStartPose(a);
    ExpectStartPose(b);
    EXPECT_EQ(visible->startPosition, kStart);
    EXPECT_EQ(trigger->startPosition, kStart);
    EXPECT_EQ(visible->meshRenderer.get(), a.GetComponent<MeshRenderer>());
    EXPECT_EQ(trigger->boxCollider.get(), b.GetComponent<BoxCollider>());
}

TEST_F(PickupResetTest, PickUpObjectsStartComesBackVisibleAndSolid) {
    SceneObject& o = Carryable("Crate");
    o.AddComponent<PickUpObjectsStart>();
    Step();
    CarryAway(o);
    Reactivate(o);
    ExpectStartPose(o);
    // With the hold point at (10, 1, 10), the start pose now means a local position of (-8, -0.5,
    // -13), so the reset has to work in world space.
    EXPECT_EQ(o.transform().parent(), &hold->transform());  // the parent is left alone
    EXPECT_TRUE(o.GetComponent<MeshRenderer>()->enabled());
    EXPECT_TRUE(o.GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(o.GetComponent<CapsuleCollider>()->isTrigger);
}

TEST_F(PickupResetTest, ResetPickupComesBackAsATriggerWithItsBoxOff) {
    SceneObject& o = Carryable("Zone");
    o.AddComponent<ResetPickup>();
    Step();
    CarryAway(o);
    Reactivate(o);
    ExpectStartPose(o);
    EXPECT_TRUE(o.GetComponent<CapsuleCollider>()->enabled());
    EXPECT_TRUE(o.GetComponent<CapsuleCollider>()->isTrigger);
    EXPECT_FALSE(o.GetComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(o.GetComponent<MeshRenderer>()->enabled());  // not its business
}

TEST_F(PickupResetTest, TheStartPoseIsTakenOnceOnCreation) {
    SceneObject& o = Carryable("Crate");
    o.AddComponent<PickUpObjectsStart>();
    Step();
    // Moved after the start pose was taken. Had enabling taken it anew, the object would come back
    // at (5, 5, 5); the second round shows that the first reset did not alter it either.
    o.transform().SetPosition({5, 5, 5});
    Reactivate(o);
    ExpectStartPose(o);
    o.transform().SetPosition({6, 6, 6});
    Reactivate(o);
    ExpectStartPose(o);
}

TEST_F(PickupResetTest, WithoutItsRendererOrCollidersOnlyThePoseIsRestored) {
    SceneObject& o = Make("Bare");
    o.transform().SetPosition(kStart);
    o.transform().SetEulerAngles(kStartAngles);
    // Both scripts share one object here, and neither finds a renderer or collider on it.
    o.AddComponent<PickUpObjectsStart>();
    o.AddComponent<ResetPickup>();
    Step();
    o.transform().SetPosition({0, 0, 0});
    Reactivate(o);
    ExpectStartPose(o);
}

}  // namespace
}  // namespace vl
