/*
 * Casts rays at a row of unit cubes and checks which collider is reported and at what distance,
 * point and normal. RaycastTest builds the row afresh for each test, so a test may move, disable
 * or relayer its boxes without affecting the others. Tests that need other shapes place them at x
 * = 10, 20 or 30, well clear of the row. The final test uses the plain PhysicsTest fixture and so
 * starts with no colliders.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace vl::test {
namespace {

constexpr float kTol = 0.01f;

void ExpectNear(Vec3 a, Vec3 b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Along +z from the origin: a trigger at 3, a box on "Ignore Raycast" at 4, then
// boxes A at 5 and B at 10 (all 1 m cubes).
class RaycastTest : public PhysicsTest {
protected:
    void SetUp() override {
        Box("Trigger", {0, 0, 3}, Vec3::One(), true);
        // The default mask passes over this box, while AllLayers or the layer's own bit finds it.
        Box("Ignored", {0, 0, 4}, Vec3::One()).object().SetLayer(layers::IgnoreRaycast);
        a = &Box("A", {0, 0, 5}, Vec3::One());
        b = &Box("B", {0, 0, 10}, Vec3::One());
    }
    BoxCollider* a = nullptr;
    BoxCollider* b = nullptr;
};

struct RayCase {
    const char* name;
    Vec3 origin, direction;
    float maxDistance;
    int mask;
    bool hitTriggers;
    // When this is null, the distance and normal that follow are placeholders and are not
    // compared.
    const char* expected;  // nullptr: no hit
    float distance;
    Vec3 normal;
};

TEST_F(RaycastTest, ClosestHitByMaskTriggersAndDistance) {
    // Each cube reaches 0.5 from its centre, which gives the distances: A from the origin is 5 -
    // 0.5 = 4.5, so a ray of 4.4 falls short. From inside A at z = 5, B is 9.5 - 5 = 4.5 away.
    // From behind at z = 20, B's far face at 10.5 is 9.5 away.
    const RayCase cases[] = {
        {"nearest blocking box", {0, 0, 0}, {0, 0, 1}, Physics::Infinity, DefaultRaycastLayers, false, "A", 4.5f, {0, 0, -1}},
        {"direction need not be unit", {0, 0, 0}, {0, 0, 7}, 100, DefaultRaycastLayers, false, "A", 4.5f, {0, 0, -1}},
        {"every layer sees Ignore Raycast", {0, 0, 0}, {0, 0, 1}, 100, AllLayers, false, "Ignored", 3.5f, {0, 0, -1}},
        {"only that layer", {0, 0, 0}, {0, 0, 1}, 100, LayerBit(layers::IgnoreRaycast), false, "Ignored", 3.5f, {0, 0, -1}},
        {"queries hit triggers", {0, 0, 0}, {0, 0, 1}, 100, DefaultRaycastLayers, true, "Trigger", 2.5f, {0, 0, -1}},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.4f, DefaultRaycastLayers, false, nullptr, 0, {}},
        {"starts inside A: A is not reported", {0, 0, 5}, {0, 0, 1}, 100, DefaultRaycastLayers, false, "B", 4.5f, {0, 0, -1}},
        {"from behind", {0, 0, 20}, {0, 0, -1}, 100, DefaultRaycastLayers, false, "B", 9.5f, {0, 0, 1}},
        {"from above", {0, 5, 10}, {0, -1, 0}, 100, DefaultRaycastLayers, false, "B", 4.5f, {0, 1, 0}},
        {"misses to the side", {2, 0, 0}, {0, 0, 1}, 100, AllLayers, true, nullptr, 0, {}},
        {"no layer", {0, 0, 0}, {0, 0, 1}, 100, 0, true, nullptr, 0, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, AllLayers, true, nullptr, 0, {}},
        {"no distance", {0, 0, 0}, {0, 0, 1}, 0, AllLayers, true, nullptr, 0, {}},
        {"origin not a number", {NAN, 0, 0}, {0, 0, 1}, 100, AllLayers, true, nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for every case, since the world is shared by the loop and the value of the previous
        // case would otherwise carry over.
        physics().settings().queriesHitTriggers = c.hitTriggers;
        RaycastHit hit;
        const bool found = Physics::Raycast(c.origin, c.direction, c.maxDistance, hit, c.mask);
        // Stops on a mismatch, because the lines below dereference the hit object and compare its
        // name with a string that may be null.
        ASSERT_EQ(found, c.expected != nullptr);
        if (!found) continue;
        EXPECT_EQ(hit.object->name(), c.expected);
        EXPECT_EQ(hit.collider, hit.object->GetComponent<BoxCollider>());
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        // Distance is in metres whatever the length of the direction: for {0, 0, 7} the point is
        // at z = 4.5, not 7 times that.
        ExpectNear(hit.point, c.origin + c.direction.Normalized() * c.distance);
        ExpectNear(hit.normal, c.normal);
    }
}

TEST_F(RaycastTest, AllHitsNearestFirst) {
    // Needed along with AllLayers to see the full row: this lets the trigger in, the mask lets in
    // the box on Ignore Raycast.
    physics().settings().queriesHitTriggers = true;
    std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 100, AllLayers);
    // Must hold before the loop, which indexes the four names by the number of hits.
    ASSERT_EQ(hits.size(), 4u);
    const char* order[] = {"Trigger", "Ignored", "A", "B"};
    for (size_t i = 0; i < hits.size(); ++i) EXPECT_EQ(hits[i].object->name(), order[i]);
    EXPECT_NEAR(hits[3].distance, 9.5f, kTol);
}

TEST_F(RaycastTest, RunTimeChangesTakeEffectAtOnce) {
    RaycastHit hit;
    // Uses the default mask, so the trigger at 3 and the ignored box at 4 are passed over. It also
    // fills the outer `hit`, which the last check reads for the distance.
    auto firstHit = [&]() -> std::string {
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit) ? hit.object->name() : "none";
    };
    ASSERT_EQ(firstHit(), "A");
    // Each change is undone before the next one, so every "B" below has a single cause.
    a->isTrigger = true;
    EXPECT_EQ(firstHit(), "B");
    a->isTrigger = false;
    a->SetEnabled(false);
    EXPECT_EQ(firstHit(), "B");
    a->SetEnabled(true);
    EXPECT_EQ(firstHit(), "A");
    a->object().SetActive(false);
    EXPECT_EQ(firstHit(), "B");
    a->object().SetActive(true);
    a->object().SetLayer(layers::IgnoreRaycast);
    EXPECT_EQ(firstHit(), "B");
    a->object().SetLayer(layers::Default);
    // Moved from code, no physics step in between.
    a->transform().SetPosition({3, 0, 5});
    // At x = 3 the cube spans 2.5 to 3.5, beside the ray.
    EXPECT_EQ(firstHit(), "B");
    a->transform().SetPosition({0, 0, 7});
    EXPECT_EQ(firstHit(), "A");
    EXPECT_NEAR(hit.distance, 6.5f, kTol);
}

TEST_F(RaycastTest, ChildFollowsParentPoseAndScale) {
    SceneObject& parent = Make("Parent");
    parent.transform().SetPosition({10, 0, 0});
    // The position is in world space, so under a parent at x = 10 the child sits 5 m ahead of it,
    // the offset that the scaling below multiplies.
    BoxCollider& child = Box("Child", {10, 0, 5}, Vec3::One(), false, &parent);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, &child);
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
    // The child's own transform is untouched: only its parent moves and grows.
    parent.transform().SetPosition({20, 0, 0});
    // The child has gone along to x = 20, and nothing may be left answering at its old place.
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {0, 0, 1}, 100, hit));
    parent.transform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 100, hit));
    // Centre at 15 (5 m in front of the parent, scaled by 3), 3 m deep.
    EXPECT_NEAR(hit.distance, 13.5f, kTol);
}

TEST_F(RaycastTest, RotatedBoxAndCapsule) {
    BoxCollider& turned = Box("Turned", {20, 0, 5}, Vec3::One());
    turned.transform().SetEulerAngles({0, 45, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, 100, hit));
    // Half the diagonal of a unit square is about 0.707, so the corner is met at 4.293 rather than
    // at 4.5.
    EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f), kTol);  // meets the corner first
    SceneObject& pillar = Make("Pillar");
    pillar.transform().SetPosition({30, 0, 5});
    auto* capsule = pillar.AddComponent<CapsuleCollider>([](CapsuleCollider& c) {
        c.radius = 0.5f;
        c.height = 4;
        c.direction = 2;  // lying along z: its rounded end faces the ray
    });
    ASSERT_TRUE(Physics::Raycast({30, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_EQ(hit.collider, capsule);
    // Half of the height of 4 lies in front of the centre: 5 - 2 = 3.
    EXPECT_NEAR(hit.distance, 3.0f, kTol);
    // Coming down at z = 5.5 the ray meets the straight part, which runs from 3.5 to 6.5, so the
    // surface is one radius above the axis: 5 - 0.5 = 4.5.
    ASSERT_TRUE(Physics::Raycast({30, 5, 5.5f}, {0, -1, 0}, 100, hit));
    EXPECT_NEAR(hit.distance, 4.5f, kTol);
}

TEST_F(PhysicsTest, NoCollidersNoHit) {
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 100, hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}).empty());
}

}  // namespace
}  // namespace vl::test
