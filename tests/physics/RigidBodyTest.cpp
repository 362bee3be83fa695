/*
 * Drops, slides and places half-metre crates on a shared floor, steps the world for a set time and
 * compares where they end and what velocity is left. Crate builds the box first and then puts the
 * body on the same object. Positions are those of the crate's centre, so one resting on the floor
 * reads y = 0.26 rather than 0.
 */
#include "PhysicsFixture.h"

namespace vl::test {
namespace {

class RigidBodyTest : public PhysicsTest {
protected:
    void SetUp() override { Floor(); }
    // A 0.5 m crate resting on the floor at `at` (its centre 0.25 up, plus the body skin).
    RigidBody& Crate(Vec3 at, Vec3 velocity, bool gravity = true) {
        // Half the crate plus 0.01 of skin is 0.26, its resting height, so a crate made at floor
        // level starts without a drop.
        BoxCollider& box = Box("Crate", at + Vec3{0, 0.26f, 0}, {0.5f, 0.5f, 0.5f});
        return *box.object().AddComponent<RigidBody>([&](RigidBody& b) {
            b.velocity = velocity;
            b.useGravity = gravity;
        });
    }
    Vec3 At(const RigidBody& b) const { return b.transform().position(); }
};

TEST_F(RigidBodyTest, WalksByVelocityAndStopsAtAWall) {
    struct Case {
        const char* name;
        Vec3 velocity;
        Vec3 end;  // after 3 s
        Vec3 endVelocity;
    };
    // The wall's face is at x = 4: the crate stops 0.25 + 0.01 short.
    const Case cases[] = {
        {"into the wall", {2, 0, 0}, {3.74f, 0.26f, 0}, {0, 0, 0}},
        {"slanted: slides along it", {2, 0, 1}, {3.74f, 0.26f, 3}, {0, 0, 1}},
        {"along it", {0, 0, -1}, {0, 0.26f, -3}, {0, 0, -1}},
    };
    Box("Wall", {4.5f, 1, 0}, {1, 2, 20});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RigidBody& b = Crate({0, 0, 0}, c.velocity);
        StepSeconds(3);
        EXPECT_NEAR(At(b).x, c.end.x, 0.02f);
        EXPECT_NEAR(At(b).y, c.end.y, 0.02f);
        EXPECT_NEAR(At(b).z, c.end.z, 0.05f);
        EXPECT_NEAR(b.velocity.x, c.endVelocity.x, 0.01f);
        EXPECT_NEAR(b.velocity.z, c.endVelocity.z, 0.01f);
        EXPECT_TRUE(b.isGrounded());
        // The next crate starts from the same spot, so this one has to be out of the world first.
        world.Destroy(b.object());
        Step();
    }
}

TEST_F(RigidBodyTest, GravityKinematicAndFreeBodies) {
    RigidBody& falling = Crate({0, 3, 0}, {});
    RigidBody& floating = Crate({2, 3, 0}, {}, false);
    RigidBody& kinematic = Crate({4, 3, 0}, {1, 0, 0});
    // Its velocity of 1 and its gravity stay set, yet neither may move it: the check below expects
    // exactly the starting place.
    kinematic.isKinematic = true;
    SceneObject& ghost = Make("Ghost");  // a body without a collider passes through everything
    ghost.transform().SetPosition({6, 0.5f, 0});
    auto* ghostBody = ghost.AddComponent<RigidBody>([](RigidBody& b) { b.velocity = {0, -1, 0}; b.useGravity = false; });
    StepSeconds(2);
    EXPECT_NEAR(At(falling).y, 0.26f, 0.02f);
    EXPECT_NEAR(falling.velocity.y, 0, 0.01f);
    EXPECT_TRUE(falling.isGrounded());
    EXPECT_NEAR(At(floating).y, 3.26f, 1e-4f);
    EXPECT_FALSE(floating.isGrounded());
    EXPECT_EQ(At(kinematic), (Vec3{4, 3.26f, 0}));
    // From 0.5 at 1 m/s down for 2 s gives -1.5, below the floor's top at 0.
    EXPECT_NEAR(ghostBody->transform().position().y, -1.5f, 0.02f);
    // Kinematic bodies move when code places them, and their collider goes along.
    kinematic.MovePosition({10, 0.5f, 0});
    RaycastHit hit;
    // No step comes between MovePosition and this ray, so the collider must already be at the new
    // place.
    ASSERT_TRUE(Physics::Raycast({10, 5, 0}, {0, -1, 0}, 10, hit));
    EXPECT_EQ(hit.object, &kinematic.object());
}

TEST_F(RigidBodyTest, DisabledBodyStops) {
    RigidBody& b = Crate({0, 0, 0}, {1, 0, 0});
    Step(10);
    // Taken after the body has been moving, and compared exactly, so even a small drift after
    // disabling fails the test.
    const Vec3 at = At(b);
    b.SetEnabled(false);
    Step(10);
    EXPECT_EQ(At(b), at);
}

}  // namespace
}  // namespace vl::test
