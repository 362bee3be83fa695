// The stick, the model-turning surface and the stored sensitivity.
#include "PlayerFixture.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SaveManager.h"
#include "game/player/SensitivityOption.h"
#include "game/player/TouchRotatePerson.h"

namespace vl::test {
namespace {

// ---------------------------------------------------------------- stick

struct StickCase {
    const char* name;
    Vec2 finger;    // from the base's centre, pixels (the base is 200x200)
    Vec2 expected;  // stick value
};
void PrintTo(const StickCase& c, std::ostream* os) { *os << c.name; }

class StickDrag : public PlayerTest, public ::testing::WithParamInterface<StickCase> {};

// The value is the finger's offset divided by 100, half the base's size. At (100, 100) that gives
// (1, 1) with length 1.41, which is scaled back to (0.707, 0.707); (-30, -40) has length 0.5 and
// stays as it is.
TEST_P(StickDrag, ReadsTheFingerInTheBaseWithTheLengthCappedAtOne) {
    const StickCase& c = GetParam();
    JoystickPlayerController& stick = Stick(MakeCanvas());
    Step();
    // The middle of the canvas, where the base lies; the finger offsets of the cases are added to
    // it.
    const Vec2 centre{960, 540};
    world.input().QueuePointer(0, PointerPhase::Down, centre);
    Step();
    world.input().QueuePointer(0, PointerPhase::Move, centre + c.finger);
    Step();
    EXPECT_NEAR(stick.inputVector.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(stick.inputVector.y, c.expected.y, 1e-4f);
    // The small allowance is for rounding when a capped vector is scaled to length 1.
    EXPECT_LE(stick.inputVector.Length(), 1 + 1e-5f);
    EXPECT_FLOAT_EQ(stick.GetHorizontal(), stick.inputVector.x);
    EXPECT_FLOAT_EQ(stick.GetVertical(), stick.inputVector.y);
    // The knob follows: value times half the base's size.
    const Vec2 knob = stick.knob->GetComponent<RectTransform>()->anchoredPosition;
    EXPECT_NEAR(knob.x, stick.inputVector.x * 100, 1e-3f);
    EXPECT_NEAR(knob.y, stick.inputVector.y * 100, 1e-3f);

    // The finger is lifted 300 pixels away from its last place. The value and the knob must still
    // return to exactly zero, so the place of the release must not count.
    world.input().QueuePointer(0, PointerPhase::Up, centre + c.finger + Vec2{300, 0});
    Step();
    EXPECT_EQ(stick.inputVector, Vec2{});
    EXPECT_EQ(stick.knob->GetComponent<RectTransform>()->anchoredPosition, Vec2{});
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, StickDrag,
    ::testing::Values(StickCase{"right_edge", {100, 0}, {1, 0}},
                      StickCase{"half_way_up", {0, 50}, {0, 0.5f}},
                      StickCase{"corner_is_capped", {100, 100}, {0.70710678f, 0.70710678f}},
                      StickCase{"far_outside_left", {-400, 0}, {-1, 0}},
                      StickCase{"inside_the_ellipse", {-30, -40}, {-0.3f, -0.4f}}),
    CaseName());

TEST_F(PlayerTest, ReleasingTheStickStopsThePlayerAtTheNextPhysicsStep) {
    PlayerController& p = StickPlayer();
    Step();
    const Vec2 centre{960, 540};
    world.input().QueuePointer(0, PointerPhase::Down, centre);
    world.input().QueuePointer(0, PointerPhase::Move, centre + Vec2{0, 100});
    // 0.4 s of physics at the walk speed of 3 gives at most about 1.2 units, so the bound of 0.5
    // leaves room for the start of the movement.
    world.RunFrames(20, 0.02f);
    EXPECT_GT(p.transform().position().z, 0.5f);
    world.input().QueuePointer(0, PointerPhase::Up, centre + Vec2{0, 100});
    world.RunFrames(1, 0.02f);  // input comes after this frame's physics step
    // Measured only after the frame of the release, because the physics step of that frame still
    // moves the player with the old input.
    const float stopped = p.transform().position().z;
    world.RunFrames(10, 0.02f);
    EXPECT_NEAR(p.transform().position().z, stopped, 1e-4f);
}

// ---------------------------------------------------------------- turning a model

struct TurnCase {
    const char* name;
    float dx;   // pixels
    float yaw;  // degrees the model turns
};
// Makes failure messages show the name of the case instead of its raw bytes.
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurnModel : public PlayerTest, public ::testing::WithParamInterface<TurnCase> {};

// The yaw is the horizontal drag divided by 6.5: 130 pixels turn the model by 20 degrees, and -13
// pixels by -2.
TEST_P(TurnModel, SixAndAHalfPixelsADegree) {
    const TurnCase& c = GetParam();
    SceneObject& model = Make("Model");
    // Starting at 30 degrees shows that the drag adds to the present yaw instead of replacing it.
    model.transform().SetEulerAngles({0, 30, 0});
    SceneObject& canvas = MakeCanvas();
    auto* turn = Rect("Turn", canvas, {1920, 1080}).AddComponent<TouchRotatePerson>([&](TouchRotatePerson& t) {
        t.model = &model.transform();
    });
    Step();
    ASSERT_TRUE(driver.Drag("/Canvas/Turn", {c.dx, 0}));
    // The wrap gives a signed difference, so the check does not depend on the range in which
    // eulerAngles reports the yaw.
    EXPECT_NEAR(WrapAngle180(model.transform().eulerAngles().y - 30), c.yaw, 1e-3f);
    EXPECT_NEAR(model.transform().eulerAngles().x, 0, 1e-3f);
    // The drag starts at the middle of the surface, x = 960, and the component keeps the last x it
    // saw, from which the next movement would be measured.
    EXPECT_NEAR(turn->previousX, 960 + c.dx, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Drags, TurnModel,
                         ::testing::Values(TurnCase{"right_6_5px", 6.5f, 1}, TurnCase{"left_13px", -13, -2},
                                           TurnCase{"right_130px", 130, 20}),
                         CaseName());

// ---------------------------------------------------------------- sensitivity

TEST_F(PlayerTest, SensitivityOptionReadsAtStartAndStoresWhenSet) {
    world.BeginBuild();
    // The prefix turns the key into p_CameraSensa, and the write switch is on so that the last
    // check can show it has no effect on this option.
    Make("Save").AddComponent<SaveManager>([](SaveManager& s) { s.keyPrefix = "p_"; s.writesDisabled = true; });
    auto* option = Make("Option").AddComponent<SensitivityOption>();
    world.EndBuild();
    Step();
    EXPECT_FLOAT_EQ(option->Sensitivity(), 0.8f);
    EXPECT_FALSE(world.store().HasKey("p_CameraSensa")) << "nothing is written at start";
    // Changed behind the option's back, so that a component started afterwards has to take 1.1
    // from the store and not the default of 0.8.
    world.store().SetFloat("p_CameraSensa", 1.1f);
    auto* later = Make("Later").AddComponent<SensitivityOption>();
    Step();
    EXPECT_FLOAT_EQ(later->Sensitivity(), 1.1f);
    option->SetSensitivity(1.5f);
    EXPECT_FLOAT_EQ(option->Sensitivity(), 1.5f);
    // Written straight to the store: the write switch does not hold it back.
    EXPECT_FLOAT_EQ(world.store().GetFloat("p_CameraSensa", 0), 1.5f);
}

TEST_F(PlayerTest, StoredSensitivityTakesEffectInTheNextPlayer) {
    auto* option = Make("Option").AddComponent<SensitivityOption>();
    Step();
    option->SetSensitivity(1.5f);
    // The player is made after the value is stored, because the test covers only what a new player
    // picks up. A look of 10 at sensitivity 1.5 turns it by 15 degrees.
    PlayerController& p = Player();
    Step();
    p.Look({10, 0});
    EXPECT_NEAR(Yaw(p), 15, 1e-3f);
}

}  // namespace
}  // namespace vl::test
