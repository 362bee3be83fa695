/*
 * Gives colliders broken, edited, rotated or scaled shapes and compares what comes out: logged
 * errors, ray hits, bounds and debug lines. A shape that cannot exist should cost one error and
 * its own collider, while the rest of the world keeps answering rays. Edits to size and centre are
 * followed by a step or Physics::SyncTransforms before a ray looks for them. The registry test at
 * the end needs no world and looks component fields up by name.
 */
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/DebugDraw.h"
#include "engine/scene/Registry.h"
#include "support/Types.h"

namespace vl::test {
namespace {

class ColliderTest : public PhysicsTest {};

TEST_F(ColliderTest, DegenerateShapesAreLoggedAndLeftOut) {
    // `add` puts the faulty collider on the object it is given. `problem` is the middle of the
    // expected message, between the object's path and the closing "; collider disabled".
    struct Case {
        const char* name;
        std::function<Collider*(SceneObject&)> add;
        const char* problem;
    };
    const Case cases[] = {
        {"flat box", [](SceneObject& o) { return o.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {1, 0, 1}; }); },
         "BoxCollider: size must be greater than 0 on every axis (is 1 0 1)"},
        {"inside-out box", [](SceneObject& o) { return o.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {1, -2, 1}; }); },
         "BoxCollider: size must be greater than 0 on every axis (is 1 -2 1)"},
        {"box on a flattened object",
         [](SceneObject& o) {
             // Scaled before the collider is added, so the shape is already flat when it is first
             // built. The box's own size stays valid, and the message must blame the scale
             // instead.
             o.transform().SetLocalScale({1, 1, 0});
             return o.AddComponent<BoxCollider>();
         },
         "BoxCollider: the object's scale flattens the box (scale 1 1 0)"},
        {"capsule of radius 0", [](SceneObject& o) { return o.AddComponent<CapsuleCollider>([](CapsuleCollider& c) { c.radius = 0; }); },
         "CapsuleCollider: radius must be greater than 0 (is 0)"},
        {"capsule along no axis", [](SceneObject& o) { return o.AddComponent<CapsuleCollider>([](CapsuleCollider& c) { c.direction = 3; }); },
         "CapsuleCollider: direction must be 0 (x), 1 (y) or 2 (z) (is 3)"},
        {"mover of negative height", [](SceneObject& o) { return o.AddComponent<CharacterMover>([](CharacterMover& m) { m.height = -1; }); },
         "CharacterMover: height must be 0 or more (is -1)"},
    };
    // Its near face is at z = 4.5, within reach of the 10 m ray below, so it can prove that
    // queries still work beside a bad collider.
    Box("Good", {0, 0, 5}, Vec3::One());
    SceneObject& level = Make("Level");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        SceneObject& bad = Make("Bad", &level);
        Collider* collider = c.add(bad);
        // Comparing the whole list checks the wording and also that exactly one error was logged.
        EXPECT_EQ(logs.Errors(), std::vector<std::string>{std::string("/Level/Bad ") + c.problem + "; collider disabled"});
        EXPECT_FALSE(collider->enabled());
        EXPECT_FALSE(collider->inWorld());
        // The scene runs on, and the rest of the world still answers.
        Step(3);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, hit, AllLayers));
        EXPECT_EQ(hit.object->name(), "Good");
        // Still one after three steps: a collider that was switched off is not reported again on
        // each step.
        EXPECT_EQ(logs.Errors().size(), 1u);
        // Removed before the next case, which makes another object with the same name and path.
        world.Destroy(bad);
        Step();
    }
}

TEST_F(ColliderTest, ShapeEditsApplyAtTheNextStepOrSyncAndBreakingOneIsLoggedOnce) {
    BoxCollider& box = Box("Crate", {0, 0, 5}, Vec3::One());
    RaycastHit hit;
    // Three deep around z = 5, the box now starts at 5 - 1.5 = 3.5.
    box.size = {1, 1, 3};
    Step(1, world.time().fixedDeltaTime);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
    EXPECT_NEAR(hit.distance, 3.5f, 0.01f);
    // The depth is still 3, so moving the centre from 5 to 6 puts the near face at 6 - 1.5 = 4.5.
    box.center = {0, 0, 1};
    Physics::SyncTransforms();
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 0.01f);

    box.size = {1, 1, 0};
    // Several steps pass with the flat size in place, yet the list below holds a single error.
    Step(5);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{
                                 "/Crate BoxCollider: size must be greater than 0 on every axis (is 1 1 0); collider disabled"});
    // A valid size is enough to bring the collider back; nothing here calls SetEnabled.
    box.size = {1, 1, 1};
    Physics::SyncTransforms();
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, hit));
}

TEST_F(ColliderTest, BoundsFollowRotationAndScale) {
    BoxCollider& box = Box("Box", {1, 2, 3}, {2, 2, 2});
    box.transform().SetEulerAngles({0, 45, 0});
    box.transform().SetLocalScale({1, 2, 1});
    Bounds b = box.bounds();
    // Half the diagonal of the 2 by 2 footprint, which a turn of 45 degrees lays along x and z: x
    // starts at 1 - 1.414 = -0.414. Height is untouched by the turn but doubled by the scale,
    // giving 2 - 2 = 0 to 2 + 2 = 4.
    const float r = std::sqrt(2.0f);
    EXPECT_NEAR(b.min.x, 1 - r, 1e-4f);
    EXPECT_NEAR(b.max.z, 3 + r, 1e-4f);
    EXPECT_NEAR(b.min.y, 0, 1e-4f);
    EXPECT_NEAR(b.max.y, 4, 1e-4f);
    SceneObject& o = Make("Capsule");
    auto* capsule = o.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        c.radius = 0.5f;
        c.height = 3;
        c.direction = 0;
        c.center = {1, 0, 0};
    });
    b = capsule->bounds();
    // The height of 3 includes the rounded ends and lies along x here, so the capsule spans 1 -
    // 1.5 to 1 + 1.5. Across its axis it reaches just the radius, 0.5.
    EXPECT_NEAR(b.min.x, -0.5f, 1e-4f);
    EXPECT_NEAR(b.max.x, 2.5f, 1e-4f);
    EXPECT_NEAR(b.max.y, 0.5f, 1e-4f);
}

TEST_F(ColliderTest, DebugDrawOutlinesEveryCollider) {
    BoxCollider& zone = Box("Zone", {0, 1, 0}, {2, 2, 2}, true);
    Mover("Walker", {5, 0, 0});
    DebugLineList lines;
    physics().DrawColliders(lines);
    int trigger = 0, mover = 0;
    const Bounds zb = zone.bounds();
    // Colour is what tells whose outline a segment belongs to, so each one is sorted by it before
    // its position is checked.
    for (const auto& s : lines.segments) {
        if (s.color == DebugColors::Trigger) {
            ++trigger;
            for (Vec3 p : {s.from, s.to}) {
                EXPECT_GE(p.y, zb.min.y - 1e-4f);
                EXPECT_LE(p.y, zb.max.y + 1e-4f);
            }
        } else if (s.color == DebugColors::Mover) {
            ++mover;
            EXPECT_GE(s.from.x, 5 - 0.41f);
            // The mover's centre is at 1 plus its skin and half its height is 1, so its top is at
            // 2.08 with a skin of 0.08.
            EXPECT_LE(s.from.y, 2.09f);
        }
    }
    // One segment for each edge of the box.
    EXPECT_EQ(trigger, 12);
    EXPECT_GT(mover, 12);
    // No segment may have a third colour, since one would be missing from both counts.
    EXPECT_EQ(int(lines.segments.size()), trigger + mover);
}

TEST(ColliderRegistry, SceneFilesCanSetTheFields) {
    const std::pair<const char*, std::vector<const char*>> types[] = {
        {"BoxCollider", {"center", "size", "isTrigger"}},
        {"CapsuleCollider", {"center", "radius", "height", "direction", "isTrigger"}},
        {"CharacterMover", {"center", "radius", "height", "skinWidth", "stepOffset", "slopeLimit"}},
        {"RigidBody", {"velocity", "useGravity", "isKinematic", "mass"}},
    };
    for (const auto& [name, fields] : types) {
        SCOPED_TRACE(name);
        const TypeInfo* info = Types().FindComponent(name);
        // Must stop the test on failure, because the loop below dereferences the pointer.
        ASSERT_NE(info, nullptr);
        for (const char* f : fields) EXPECT_NE(info->FindField(f), nullptr) << f;
    }
}

}  // namespace
}  // namespace vl::test
