/*
 * Pins down the rotation conventions and the transform hierarchy: which way positive angles turn,
 * how a child's pose follows its parent, and how objects are looked up. The Euler tests work on
 * bare quaternions, while the transform tests build objects in a world and read world-space
 * results back. Vectors are compared per component with a small tolerance, as rotations go through
 * float trigonometry.
 */
#include "support/Fixture.h"

namespace vl::test {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// For {30, 90, 10} the roll leaves forward alone, pitch 30 tips it to (0, -0.5, 0.866) and yaw 90
// turns that into (0.866, -0.5, 0).
struct EulerCase {
    Vec3 euler;
    Vec3 forward;
};

class EulerTest : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, ForwardFollowsConventions) {
    const auto& c = GetParam();
    Quat q = Quat::Euler(c.euler);
    ExpectNear(q * Vec3::Forward(), c.forward);
    // Reading back gives the same rotation, angles in [0, 360).
    Vec3 back = q.EulerAngles();
    for (float a : {back.x, back.y, back.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    // Rotations are compared instead of angles, since at a pitch of 90 different yaw and roll
    // pairs describe the same rotation.
    EXPECT_LT(AngleBetween(Quat::Euler(back), q), 0.05f);  // float noise near the poles
}

INSTANTIATE_TEST_SUITE_P(Conventions, EulerTest,
                         ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 1}},
                                           EulerCase{{0, 90, 0}, {1, 0, 0}},  // positive yaw turns right
                                           EulerCase{{0, -90, 0}, {-1, 0, 0}},
                                           EulerCase{{90, 0, 0}, {0, -1, 0}},  // positive pitch looks down
                                           EulerCase{{-60, 0, 0}, {0, 0.8660254f, 0.5f}},
                                           EulerCase{{0, 0, 45}, {0, 0, 1}},  // roll keeps forward
                                           EulerCase{{30, 90, 10}, {0.8660254f, -0.5f, 0}}));

TEST(EulerReadBack, WrapsNegativeAnglesTo360) {
    Vec3 e = Quat::Euler({-30, -45, 0}).EulerAngles();
    EXPECT_NEAR(e.x, 330, 1e-3);
    EXPECT_NEAR(e.y, 315, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);
}

class TransformTest : public WorldTest {};

TEST_F(TransformTest, ChildFollowsParentPoseAndKeepsWorldPoseOnReparent) {
    SceneObject& parent = Make("Parent");
    SceneObject& child = Make("Child", &parent);
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    child.transform().SetLocalPosition({0, 0, 2});
    // The parent's yaw turns the local offset (0, 0, 2) into (2, 0, 0), which is added to x = 10.
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});

    // Detaching has to rewrite the local pose; a kept local position would put the child at (0, 0,
    // 2).
    child.transform().SetParent(nullptr);
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST_F(TransformTest, RotateLookAtAndDirections) {
    SceneObject& o = Make("O");
    o.transform().Rotate(Vec3::Up(), 90, Space::World);
    ExpectNear(o.transform().forward(), {1, 0, 0});
    ExpectNear(o.transform().right(), {0, 0, -1});
    // The axis space matters here: forward now lies along the world's right axis, so turning about
    // that one would not move it.
    o.transform().Rotate(Vec3::Right(), 90, Space::Self);  // pitch down about its own right
    ExpectNear(o.transform().forward(), {0, -1, 0});

    o.transform().SetPosition({1, 1, 1});
    // The target is straight ahead along z, so the earlier yaw and pitch must be gone completely,
    // up included.
    o.transform().LookAt({1, 1, 5});
    ExpectNear(o.transform().forward(), {0, 0, 1});
    ExpectNear(o.transform().up(), {0, 1, 0});
    o.transform().LookAt({4, 1, 1});
    ExpectNear(o.transform().forward(), {1, 0, 0});
}

TEST_F(TransformTest, ChildLookupsByIndexAndName) {
    SceneObject& root = Make("Root");
    SceneObject& a = Make("A", &root);
    SceneObject& b = Make("B", &root);
    b.SetActive(false);
    EXPECT_EQ(root.transform().GetChild(1), &b.transform());
    // One past the last child gives null instead of failing.
    EXPECT_EQ(root.transform().GetChild(2), nullptr);
    EXPECT_EQ(root.transform().Find("B"), &b.transform());  // inactive children included
    EXPECT_EQ(root.transform().Find("Missing"), nullptr);
    EXPECT_EQ(world.FindByPath("/Root/A"), &a);
    EXPECT_EQ(world.FindByPath("/Root/B"), &b);
    EXPECT_EQ(world.FindByPath("/Root/C"), nullptr);
    EXPECT_EQ(b.Path(), "/Root/B");
}

}  // namespace
}  // namespace vl::test
