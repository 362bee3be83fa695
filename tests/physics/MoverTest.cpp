#include "PhysicsFixture.h"

namespace vl::test {
namespace {

constexpr float kTol = 0.03f;

class MoverTest : public PhysicsTest {
protected:
    void SetUp() override { Floor(); }
    Vec3 Feet(const CharacterMover& m) const { return m.transform().position(); }
};

TEST_F(MoverTest, SlidesAlongWalls) {
    struct Case {
        const char* name;
        Vec3 walk;
        Vec3 end;  // feet
    };
    // A wall whose face is at z = 2; the capsule (radius 0.4, skin 0.08) stops 0.48 short.
    const float stop = 2 - 0.4f - 0.08f;
    const Case cases[] = {
        {"straight into it", {0, 0, 3}, {0, 0, stop}},
        {"diagonally: keeps the part along it", {3, 0, 3}, {3, 0, stop}},
        {"away from it", {0, 0, -3}, {0, 0, -3}},
        {"along it", {-4, 0, 0}, {-4, 0, 0}},
    };
    Box("Wall", {0, 1, 2.5f}, {20, 2, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterMover& m = Mover(c.name, {0, 0, 0});
        Walk(m, c.walk);
        EXPECT_NEAR(Feet(m).x, c.end.x, kTol);
        EXPECT_NEAR(Feet(m).y, c.end.y, kTol);
        EXPECT_NEAR(Feet(m).z, c.end.z, kTol);
        EXPECT_TRUE(m.isGrounded());
        m.SetEnabled(false);  // out of the way of the next case
    }
}

TEST_F(MoverTest, ClimbsStepsUpToStepOffset) {
    struct Case {
        float height;
        bool climbs;
    };
    const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.35f, false}, {0.6f, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "step " << c.height);
        // The step starts at z = 1.5 and runs to z = 5.
        Box("Step", {x, c.height / 2, 3.25f}, {1.5f, c.height, 3.5f});
        CharacterMover& m = Mover("Walker", {x, 0, 0});
        Walk(m, {0, 0, 3});
        if (c.climbs) {
            EXPECT_NEAR(Feet(m).y, c.height, kTol);
            EXPECT_NEAR(Feet(m).z, 3, kTol);
        } else {
            EXPECT_NEAR(Feet(m).y, 0, kTol);
            EXPECT_NEAR(Feet(m).z, 1.5f - 0.48f, kTol);
        }
        EXPECT_TRUE(m.isGrounded());
        x += 5;
    }
}

TEST_F(MoverTest, WalksUpSlopesUpToSlopeLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{20, true}, {40, true}, {50, false}, {70, false}};
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slope " << c.degrees);
        // A ramp rising towards +z whose surface meets the floor near z = 2.
        const float t = std::tan(c.degrees * kDeg2Rad);
        BoxCollider& ramp = Box("Ramp", {x, 0, 2 + 5 * std::cos(c.degrees * kDeg2Rad)}, {1.5f, 0.2f, 10});
        ramp.transform().SetEulerAngles({-c.degrees, 0, 0});
        ramp.transform().SetPosition(ramp.transform().position() +
                                     Vec3{0, 5 * std::sin(c.degrees * kDeg2Rad), 0} - ramp.transform().up() * 0.1f);
        CharacterMover& m = Mover("Walker", {x, 0, 0});
        Walk(m, {0, 0, 4}, 80);
        if (c.climbs) {
            EXPECT_GT(Feet(m).z, 3.5f);
            // On the ramp surface, half a radius or so from the line under the capsule's centre.
            EXPECT_NEAR(Feet(m).y, (Feet(m).z - 2) * t, 0.25f);
            EXPECT_TRUE(m.isGrounded());
        } else {
            EXPECT_LT(Feet(m).z, 2.0f);
            EXPECT_LT(Feet(m).y, 0.3f);
        }
        x += 5;
    }
}

TEST_F(MoverTest, CollisionFlagsAndGround) {
    Box("Ceiling", {0, 3, 0}, {4, 0.2f, 4});
    CharacterMover& m = Mover("Walker", {0, 1, 0});
    EXPECT_FALSE(m.isGrounded());
    EXPECT_EQ(m.Move({0, -0.5f, 0}), 0u) << "still in the air";
    EXPECT_EQ(m.Move({0, -2, 0}), unsigned(CollisionFlags::Below));
    EXPECT_TRUE(m.isGrounded());
    EXPECT_NEAR(Feet(m).y, 0, kTol);
    // The head meets the ceiling (its underside at 2.9).
    EXPECT_EQ(m.Move({0, 2, 0}) & CollisionFlags::Above, unsigned(CollisionFlags::Above));
    EXPECT_FALSE(m.isGrounded());
    EXPECT_NEAR(Feet(m).y + 2 + 2 * 0.08f, 2.9f, kTol);
}

TEST_F(MoverTest, TeleportBySettingThePosition) {
    CharacterMover& m = Mover("Walker", {0, 0, 0});
    Walk(m, {1, 0, 0}, 10);
    m.transform().SetPosition({10, 0, 10});
    // The collider is there at once: a ray finds it, and nothing snaps it back.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 1, 0}, {0, 0, 1}, 20, hit));
    EXPECT_EQ(hit.collider, &m);
    Step(10);
    EXPECT_EQ(Feet(m), (Vec3{10, 0, 10}));
    Walk(m, {1, 0, 0}, 10);
    EXPECT_NEAR(Feet(m).x, 11, kTol);
    EXPECT_NEAR(Feet(m).z, 10, kTol);
}

// A mover driven from its physics step, as game code does.
struct Driver : Component {
    Vec3 speed;
    void OnPhysicsStep() override { GetComponent<CharacterMover>()->Move(speed * time().deltaTime + Vec3{0, -0.01f, 0}); }
};

TEST_F(MoverTest, VelocityIsWhatTheLastMoveTravelled) {
    CharacterMover& m = Mover("Walker", {0, 0, 0});
    m.object().AddComponent<Driver>([](Driver& d) { d.speed = {2, 0, 0}; });
    StepSeconds(0.5f);
    EXPECT_NEAR(m.velocity().x, 2, 0.05f);
    EXPECT_NEAR(m.velocity().y, 0, 0.05f);
    EXPECT_NEAR(Feet(m).x, 1, 0.1f);
}

TEST_F(MoverTest, MoversBlockEachOtherAndPushOutOfIntrusions) {
    CharacterMover& a = Mover("A", {0, 0, 0});
    Mover("B", {0, 0, 2});
    Walk(a, {0, 0, 2}, 20);
    EXPECT_NEAR(Feet(a).z, 2 - 0.8f - 0.08f, kTol);
    // A crate dropped on top of A's place pushes it out on its next move.
    BoxCollider& crate = Box("Crate", {0, 1, Feet(a).z + 0.6f}, {1, 1, 0.6f});
    a.Move({0, -0.01f, 0});
    EXPECT_LT(Feet(a).z, crate.transform().position().z - 0.3f - 0.39f);
}

TEST_F(MoverTest, DisabledMoverStaysPut) {
    CharacterMover& m = Mover("Walker", {0, 0, 0});
    m.SetEnabled(false);
    EXPECT_EQ(m.Move({1, 0, 0}), 0u);
    EXPECT_EQ(Feet(m), Vec3::Zero());
}

}  // namespace
}  // namespace vl::test

namespace vl::test {
namespace {

TEST_F(MoverTest, PitchingTheObjectNeverMovesTheCapsule) {
    CharacterMover& m = Mover("Walker", {0, 0, 0});
    m.center = {0, 0.5f, 0.3f};
    Physics::SyncTransforms();
    const Vec3 upright = m.worldCenter();
    m.transform().SetEulerAngles({60, 0, 0});  // looking down
    EXPECT_NEAR(Distance(m.worldCenter(), upright), 0, 1e-4f);
    m.transform().SetEulerAngles({-60, 90, 0});  // looking up, turned right: the offset turns with the heading
    EXPECT_NEAR(m.worldCenter().x, 0.3f, 1e-4f);
    EXPECT_NEAR(m.worldCenter().y, upright.y, 1e-4f);
    EXPECT_NEAR(m.worldCenter().z, 0, 1e-4f);
}

}  // namespace
}  // namespace vl::test
