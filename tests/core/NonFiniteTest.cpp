// Poses and pointer positions that are not finite numbers come from bugs or from outside (a host,
// a script); they are ignored with one log line instead of spreading NaN through the scene.
#include <functional>
#include <limits>

#include <gmock/gmock.h>

#include "support/Fixture.h"

namespace vl::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct PoseCase {
    const char* name;
    std::function<void(Transform&)> set;
};

// One row for each setter under test. A single bad component is enough to refuse the whole value,
// even when the others are finite, as in {1, NaN, 1}.
const PoseCase kPoses[] = {
    {"LocalPosition", [](Transform& t) { t.SetLocalPosition({kNaN, 0, 0}); }},
    {"Position", [](Transform& t) { t.SetPosition({0, kInf, 0}); }},
    {"Translate", [](Transform& t) { t.Translate({0, 0, -kInf}); }},
    {"LocalRotation", [](Transform& t) { t.SetLocalRotation(Quat{kNaN, 0, 0, 1}); }},
    {"EulerAngles", [](Transform& t) { t.SetEulerAngles({0, kInf, 0}); }},
    {"Rotate", [](Transform& t) { t.Rotate(Vec3::Up(), kNaN); }},
    {"LookAt", [](Transform& t) { t.LookAt({kNaN, kNaN, kNaN}); }},
    {"LocalScale", [](Transform& t) { t.SetLocalScale({1, kNaN, 1}); }},
};

class NonFinitePoseTest : public WorldTest, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(NonFinitePoseTest, IsIgnoredWithOneLogLine) {
    SceneObject& parent = Make("Parent");
    SceneObject& child = Make("Child", &parent);
    // The starting pose differs from the defaults, so a setter that reset the position or rotation
    // instead of leaving it alone would be noticed.
    child.transform().SetLocalPosition({1, 2, 3});
    child.transform().SetLocalEulerAngles({0, 30, 0});
    // Comparing the version as well catches a setter that marks the transform as changed although
    // its values look the same.
    const unsigned version = child.transform().version();

    // Three bad calls in a row must give a single log line, so a bug repeated every frame does not
    // flood the log.
    for (int i = 0; i < 3; ++i) GetParam().set(child.transform());

    EXPECT_EQ(child.transform().version(), version) << "nothing changed";
    EXPECT_EQ(child.transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_EQ(child.transform().localScale(), (Vec3{1, 1, 1}));
    EXPECT_NEAR(child.transform().localEulerAngles().y, 30, 1e-3);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_THAT(logs.Errors()[0], ::testing::StartsWith("/Parent/Child: ignored a "));
}

INSTANTIATE_TEST_SUITE_P(Setters, NonFinitePoseTest, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WorldTest, PointerEventsAtNonFinitePositionsAreIgnored) {
    world.input().QueuePointer(0, PointerPhase::Down, {kNaN, 10});
    world.input().QueuePointer(1, PointerPhase::Move, {10, kInf});
    world.input().QueuePointer(2, PointerPhase::Down, {10, 20});
    world.input().BeginFrame();
    // Only the third event has two finite coordinates. The other two are dropped, and together
    // they leave one log line, not two.
    ASSERT_EQ(world.input().pointerEvents().size(), 1u);
    EXPECT_EQ(world.input().pointerEvents()[0].pointerId, 2);
    EXPECT_EQ(logs.Errors().size(), 1u);
}

}  // namespace
}  // namespace vl::test
