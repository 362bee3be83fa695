// The player's body: look turns and their pitch limits, moves through the capsule
// mover, the position guard, the start-up values.
#include <optional>

#include "PlayerFixture.h"
#include "engine/store/KeyValueStore.h"
#include "game/player/SwipePlayerController.h"

namespace vl::test {
namespace {

// ---------------------------------------------------------------- look

struct LookCase {
    const char* name;
    std::optional<float> stored;  // "CameraSensa" in the store, if any
    // Positive x turns right and positive y looks up.
    Vec2 first, second;           // two drag deltas in pixels
    // Angles wrap: 15 degrees left reads as yaw 345, and 60 degrees up as pitch 300.
    float yaw, pitch;             // expected, degrees in [0, 360)
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class Look : public PlayerTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(Look, TurnsByTheStoredSensitivityAndHoldsPitchWithinSixtyDegrees) {
    const LookCase& c = GetParam();
    // Must be stored before the first step, because the controller reads its sensitivity when it
    // starts.
    if (c.stored) world.store().SetFloat("CameraSensa", *c.stored);
    PlayerController& p = Player();
    Step();
    p.Look(c.first);
    // No frame runs between the drags, so each call has to turn the body at once and build on the
    // previous result.
    p.Look(c.second);
    EXPECT_NEAR(Yaw(p), c.yaw, 1e-3f);
    EXPECT_NEAR(Pitch(p), c.pitch, 1e-3f);
    // Wrapped to a signed angle so that a roll just below 360 also counts as near zero.
    EXPECT_NEAR(WrapAngle180(p.transform().eulerAngles().z), 0, 1e-3f);
}

// Degrees are pixels times sensitivity, 0.8 when nothing is stored: 100 px gives 80. Pitch is held
// after each drag. Dragging down 50 px twice gives 40, then 80 held to 60; 150 px at once gives
// 120, past straight down, and must still end at 60 without flipping the yaw of 40.
INSTANTIATE_TEST_SUITE_P(
    Drags, Look,
    ::testing::Values(LookCase{"right_100px_default", {}, {100, 0}, {}, 80, 0},
                      LookCase{"left_10px_stored_1_5", 1.5f, {-10, 0}, {}, 345, 0},
                      LookCase{"down_past_the_limit", {}, {30, -50}, {0, -50}, 24, 60},
                      LookCase{"up_past_the_limit", {}, {-30, 50}, {0, 50}, 336, 300},
                      LookCase{"down_past_straight_down_in_one_drag", {}, {50, 0}, {0, -150}, 40, 60},
                      LookCase{"up_past_straight_up_in_one_drag", {}, {50, 0}, {0, 150}, 40, 300},
                      LookCase{"exactly_60_down_is_kept", 1.0f, {0, -60}, {}, 0, 60},
                      LookCase{"exactly_60_up_is_kept", 1.0f, {0, 60}, {}, 0, 300},
                      LookCase{"down_then_back_up", 1.0f, {0, -40}, {0, 70}, 0, 330}),
    CaseName());

TEST_F(PlayerTest, FrozenPlayerIgnoresLookDrags) {
    PlayerController& p = Player();
    Step();
    p.frozen = true;
    // Unfrozen, this drag would give a yaw of 80 and a pitch of 320.
    p.Look({100, 50});
    EXPECT_NEAR(Yaw(p), 0, 1e-4f);
    EXPECT_NEAR(Pitch(p), 0, 1e-4f);
}

// The whole road of a finger: the look surface's drag reaches Look with its movement.
TEST_F(PlayerTest, HundredPixelDragOnTheLookSurfaceTurnsEightyDegrees) {
    PlayerController& p = Player();
    SceneObject& canvas = MakeCanvas();
    // The surface gets no reference to the player; it looks for a controller on an object tagged
    // "Player".
    Rect("LookSurface", canvas, {1920, 1080}).AddComponent<SwipePlayerController>();
    Step();
    ASSERT_TRUE(driver.Drag("/Canvas/LookSurface", {100, 0}));
    EXPECT_NEAR(Yaw(p), 80, 1e-3f);
    EXPECT_NEAR(Pitch(p), 0, 1e-3f);
}

TEST_F(PlayerTest, DisabledLookSurfaceIgnoresDrags) {
    PlayerController& p = Player();
    SceneObject& canvas = MakeCanvas();
    auto* look = Rect("LookSurface", canvas, {1920, 1080}).AddComponent<SwipePlayerController>();
    Step();
    // Disabled only after a step, so the surface has already started and the drag is refused
    // because of its current state.
    look->SetEnabled(false);
    driver.Drag("/Canvas/LookSurface", {100, 0});
    EXPECT_NEAR(Yaw(p), 0, 1e-4f);
}

TEST_F(PlayerTest, LookSurfaceWithoutAPlayerSaysSoOnce) {
    SceneObject& canvas = MakeCanvas();
    Rect("LookSurface", canvas, {1920, 1080}).AddComponent<SwipePlayerController>();
    Step();
    driver.Drag("/Canvas/LookSurface", {100, 0});
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_TRUE(logs.AnyErrorContains("no PlayerController on an object tagged \"Player\""));
}

// ---------------------------------------------------------------- start

TEST_F(PlayerTest, StartTakesWalkSpeedForcesTheStickAndReadsTheSensitivity) {
    world.store().SetFloat("CameraSensa", 1.25f);
    PlayerController& p = Player({10, 0, -4});
    // Set after creation but before the first step, in time for start to copy it into walkSpeed.
    p.moveSpeed = 2.5f;
    world.BeginBuild();
    // As a scene file would set it, before the creation step.
    auto* fromScene = Make("Second").AddComponent<PlayerController>([](PlayerController& c) {
        c.inputMode = PlayerController::InputMode::Keyboard;
    });
    world.EndBuild();
    Step();
    // A mode written before the creation step is replaced by Joystick. One written after creation
    // is kept, which is why other tests can choose Keyboard right after making the player.
    EXPECT_EQ(fromScene->inputMode, PlayerController::InputMode::Joystick);
    EXPECT_FLOAT_EQ(p.walkSpeed, 2.5f);
    EXPECT_FLOAT_EQ(p.lookSensitivity, 1.25f);
    // Nothing assigns the mover; the controller finds it on its own object.
    EXPECT_EQ(p.mover.get(), p.GetComponent<CharacterMover>());
    // The guard compares with where the body stood at start, not with the origin.
    world.RunFrames(3, 0.02f);
    EXPECT_NEAR(p.transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(p.transform().position().z, -4, 1e-3f);
}

TEST_F(PlayerTest, KeyboardModeChosenBeforeStartHidesTheStick) {
    PlayerController& p = StickPlayer();
    p.inputMode = PlayerController::InputMode::Keyboard;  // after creation, before start
    Step();
    EXPECT_FALSE(stick->object().activeSelf());
}

// ---------------------------------------------------------------- moving

struct MoveCase {
    const char* name;
    Vec2 stick;     // the stick's value
    float pitch;    // degrees, positive looks down
    // In world axes: the body is turned to face +x, so stick forward is +x and stick right is -z.
    Vec3 expected;  // metres travelled in one second at 3 m/s
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class Moves : public PlayerTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(Moves, ByTheStickInTheLeveledLocalFrame) {
    const MoveCase& c = GetParam();
    PlayerController& p = StickPlayer();
    p.transform().SetEulerAngles({c.pitch, 90, 0});  // facing +x
    Step();
    // Taken after the first step, so that start-up and settling on the floor do not count as
    // walking.
    const Vec3 from = p.transform().position();
    stick->inputVector = c.stick;
    // Fifty physics steps of 0.02 s: one second of walking.
    world.RunFrames(50, 0.02f);
    const Vec3 moved = p.transform().position() - from;
    EXPECT_NEAR(moved.x, c.expected.x, 0.05f);
    EXPECT_NEAR(moved.z, c.expected.z, 0.05f);
    EXPECT_NEAR(moved.y, 0, 0.02f) << "gravity keeps it on the floor";
}

// Looking down shortens the forward direction to its horizontal part without stretching it back to
// full length: cos 60 is 0.5, so 3 m becomes 1.5 m. The sideways axis stays horizontal under pitch
// and keeps its full 3 m.
INSTANTIATE_TEST_SUITE_P(
    Stick, Moves,
    ::testing::Values(MoveCase{"forward", {0, 1}, 0, {3, 0, 0}},
                      MoveCase{"backward", {0, -1}, 0, {-3, 0, 0}},
                      MoveCase{"sideways", {1, 0}, 0, {0, 0, -3}},
                      MoveCase{"forward_looking_60_down_goes_half", {0, 1}, 60, {1.5f, 0, 0}},
                      MoveCase{"sideways_looking_down_is_unchanged", {1, 0}, 60, {0, 0, -3}},
                      MoveCase{"released", {0, 0}, 0, {0, 0, 0}}),
    CaseName());

TEST_F(PlayerTest, MoveInputComesFromTheChosenSource) {
    PlayerController& p = StickPlayer();
    Step();
    stick->inputVector = {0.5f, -1};
    // The stick's y becomes z, and both axes are scaled by the speed of 3.
    EXPECT_EQ(p.GetMoveInput(), (Vec3{1.5f, 0, -3}));
    p.inputMode = PlayerController::InputMode::Keyboard;
    world.input().QueueKey(Key::D, true);
    world.input().QueueKey(Key::W, true);
    // Queued keys take effect with the next frame, so the input is read after this step.
    Step();
    // Two keys give the full speed on both axes; the diagonal is not normalized.
    EXPECT_EQ(p.GetMoveInput(), (Vec3{3, 0, 3}));
}

TEST_F(PlayerTest, WallStopsTheBody) {
    Box("Wall", {0, 1, 2}, {4, 2, 0.2f});
    PlayerController& p = StickPlayer();
    Step();
    stick->inputVector = {0, 1};
    // Two seconds at 3 m/s would cover 6 m, so without the wall the body would end far beyond it.
    world.RunFrames(100, 0.02f);
    // The wall's near face is at 1.9, and the capsule radius of 0.4 keeps the centre at 1.5 or
    // less, plus 0.01 of slack. The lower bound below shows that the body did walk up to the wall.
    EXPECT_LT(p.transform().position().z, 2 - 0.1f - 0.4f + 0.01f);
    EXPECT_GT(p.transform().position().z, 1.3f);
}

TEST_F(PlayerTest, FrozenOrDisabledBodyStandsStill) {
    PlayerController& p = StickPlayer();
    Step();
    stick->inputVector = {0, 1};
    p.frozen = true;
    world.RunFrames(10, 0.02f);
    EXPECT_NEAR(p.transform().position().z, 0, 1e-4f);
    // Unfrozen before being disabled, so the second wait tests the disabled state alone.
    p.frozen = false;
    p.SetEnabled(false);
    world.RunFrames(10, 0.02f);
    EXPECT_NEAR(p.transform().position().z, 0, 1e-4f);
    p.SetEnabled(true);
    world.RunFrames(10, 0.02f);
    // Ten steps of 0.02 s at 3 m/s make 0.6 m. The stick was held all along, so walking resumes
    // without new input.
    EXPECT_NEAR(p.transform().position().z, 0.6f, 0.05f);
}

// ---------------------------------------------------------------- position guard

struct GuardCase {
    const char* name;
    float jump;   // metres the body is carried between two physics steps
    bool undone;  // put back where the previous step ended
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class PositionGuard : public PlayerTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(PositionGuard, UndoesJumpsOfMoreThanTwoUnitsInOneStep) {
    const GuardCase& c = GetParam();
    Floor();
    PlayerController& p = Player();
    // With no keys pressed and no stick needed, the jump below is the only sideways movement.
    p.inputMode = PlayerController::InputMode::Keyboard;  // standing: no input
    // Lets the body settle and the guard record its place before the jump.
    world.RunFrames(5, 0.02f);
    const Vec3 before = p.transform().position();
    // Written straight to the transform, past the mover, so no collision shortens the jump.
    p.transform().SetPosition(before + Vec3{c.jump, 0, 0});
    world.RunFrames(1, 0.02f);
    const Vec3 expected = c.undone ? before : before + Vec3{c.jump, 0, 0};
    EXPECT_NEAR(p.transform().position().x, expected.x, 1e-3f);
    // The reference follows the final place in both outcomes, so a jump that was kept becomes the
    // base for the next step's comparison.
    EXPECT_EQ(p.lastPosition, p.transform().position());
}

// 1.9 and 2.1 lie on either side of the limit of 2. A jump of 40 also leaves the floor, whose edge
// is at 30.
INSTANTIATE_TEST_SUITE_P(Jumps, PositionGuard,
                         ::testing::Values(GuardCase{"kept_at_1_9", 1.9f, false},
                                           GuardCase{"undone_at_2_1", 2.1f, true},
                                           GuardCase{"undone_far_away", 40, true}),
                         CaseName());

// While disabled nothing records where the body is, so the first step after
// re-enabling compares against the place before.
TEST_F(PlayerTest, FirstStepAfterReEnablingComparesWithThePlaceBeforeDisabling) {
    Floor();
    PlayerController& p = Player();
    p.inputMode = PlayerController::InputMode::Keyboard;
    world.RunFrames(5, 0.02f);
    const Vec3 before = p.transform().position();
    p.SetEnabled(false);
    // Five units exceed the limit of 2, so the move is undone on the first enabled step. Code that
    // carries a disabled player farther than that has to take lastPosition into account.
    p.transform().SetPosition(before + Vec3{5, 0, 0});
    world.RunFrames(3, 0.02f);
    p.SetEnabled(true);
    world.RunFrames(1, 0.02f);
    EXPECT_NEAR(p.transform().position().x, before.x, 1e-3f);
}

TEST_F(PlayerTest, MissingMoverOrStickIsToldOnceAndTheBodyStands) {
    SceneObject& o = Make("Body");
    auto* p = o.AddComponent<PlayerController>();
    world.RunFrames(10, 0.02f);
    // Exact equality: without a mover not even gravity shifts the body.
    EXPECT_EQ(p->transform().position(), Vec3{});
    EXPECT_TRUE(logs.HasError("/Body PlayerController: joystick is not set; the player stands"));
    EXPECT_TRUE(logs.HasError("/Body PlayerController: no CharacterMover on the player; the player stands"));
    // Ten physics steps with both parts absent leave one message for each, not one per step.
    EXPECT_EQ(logs.Errors().size(), 2u);
}

}  // namespace
}  // namespace vl::test
