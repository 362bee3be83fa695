// The run control: the wish to run from the button or left Shift, and the per-frame
// rule that switches the speed and spends stamina.
#include "PlayerFixture.h"
#include "game/player/Shift.h"

namespace vl::test {
namespace {

// Each test gets a player driven by the stick, a stamina bar and a run button that share one
// canvas. The tests read and write the player's state directly, so they see the flag, the speed
// and the stamina apart from each other.
class RunTest : public PlayerTest {
protected:
    PlayerController* body = nullptr;
    PlayerComponent* state = nullptr;
    Shift* run = nullptr;
    Image* bar = nullptr;

    // StickPlayer comes first because the lookup of /Canvas right after it is dereferenced without
    // a check. The drain rate is set inside the AddComponent callback, and the closing Step runs
    // one frame before the test body begins.
    void SetUp() override {
        body = &StickPlayer();
        SceneObject& canvas = *world.FindByPath("/Canvas");
        state = body->GetComponent<PlayerComponent>();
        bar = Rect("StaminaBar", canvas, {300, 20}, {0, -400}).GetComponent<Image>();
        state->staminaBar = bar;
        run = Rect("Run", canvas, {120, 120}, {700, -300}).AddComponent<Shift>([&](Shift& s) {
            s.player = body;
            s.playerComponent = state;
            s.staminaDrainRate = 0.25f;
        });
        Step();
    }
    // Writes the stick's value directly, with no pointer involved; the run control sees it in the
    // next frame that is stepped.
    void Walk(bool on) { stick->inputVector = on ? Vec2{0, 1} : Vec2{}; }
    // Queues the key and runs one frame, so the change has been handled on return. When the press
    // starts a run, that same frame already spends stamina.
    void Key(bool down) {
        world.input().QueueKey(Key::LeftShift, down);
        Step();
    }
};

TEST_F(RunTest, StartFillsTheBar) {
    EXPECT_FLOAT_EQ(state->Stamina(), 1);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    EXPECT_FLOAT_EQ(body->walkSpeed, 3);
}

// Four seconds at 0.25 a second empty the bar; the frame that overshoots sets
// exactly 0, walks again and drops the run.
TEST_F(RunTest, FullBarIsEmptiedAfterFourSecondsOfRunning) {
    Walk(true);
    Key(true);
    ASSERT_TRUE(state->IsRunning());
    // The press frame and 3.9 s of running leave about 1 - 0.004 - 0.975 = 0.021, which is inside
    // the tolerance around 0.025. That lasts under 0.1 s more, so the 0.2 s window below is sure
    // to hold the overshooting frame.
    StepSeconds(3.9f);
    EXPECT_TRUE(state->IsRunning());
    EXPECT_FLOAT_EQ(body->moveSpeed, body->runSpeed);
    EXPECT_NEAR(state->Stamina(), 0.025f, 0.01f);
    EXPECT_NEAR(bar->fillAmount, state->Stamina(), 1e-6f);
    // The overshooting frame itself sets exactly 0: no frame ends below it.
    EXPECT_FALSE(SeenWithin(0.2f, [&] { return state->Stamina() < 0; }));
    EXPECT_EQ(state->Stamina(), 0.0f);
    EXPECT_FALSE(state->IsRunning());
    EXPECT_FLOAT_EQ(body->moveSpeed, body->walkSpeed);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
}

// With frames of 1/16 s every step spends exactly 1/64: the bar lands on 0.
TEST_F(RunTest, StaminaLandingExactlyOnZeroKeepsRunningUntilReleased) {
    Walk(true);
    world.input().QueueKey(Key::LeftShift, true);
    // The press frame spends the first 1/64 and the 63 frames after it the rest. These fractions
    // are exact in binary floating point, so the sum reaches 0 without rounding. Landing on 0 does
    // not end the run; only a frame that would go below it does.
    Step(1, 1.0f / 16);
    Step(63, 1.0f / 16);
    ASSERT_EQ(state->Stamina(), 0.0f);
    EXPECT_TRUE(state->IsRunning());
    EXPECT_FLOAT_EQ(body->moveSpeed, body->runSpeed);
    Key(false);
    EXPECT_FALSE(state->IsRunning());
    EXPECT_FLOAT_EQ(body->moveSpeed, body->walkSpeed);
}

TEST_F(RunTest, RunningBodyCoversMoreGround) {
    Walk(true);
    Key(true);
    const float from = body->transform().position().z;
    // 50 frames of 0.02 s make one second, far less than the four a full bar lasts. Running covers
    // 6 units in it, where the walk speed of 3 would cover 3.
    world.RunFrames(50, 0.02f);
    EXPECT_NEAR(body->transform().position().z - from, 6, 0.1f);
}

TEST_F(RunTest, StandingStillWhileRunningSpendsNothing) {
    Walk(true);
    Key(true);
    Walk(false);
    // The speed is put back by hand, so a rule that still applied the run speed without move input
    // would show up in the check below. The running flag itself stays set while the player stands.
    body->moveSpeed = body->walkSpeed;
    StepSeconds(1);
    EXPECT_TRUE(state->IsRunning());
    EXPECT_FLOAT_EQ(body->moveSpeed, body->walkSpeed);
    EXPECT_NEAR(state->Stamina(), 1 - 0.25f / 60, 1e-5f) << "only the frame of the press ran";
}

TEST_F(RunTest, ReleaseWithAFullBarLeavesTheSpeedAlone) {
    // 5 differs from the walk speed of 3, so a release that wrongly reset the speed would be seen.
    body->moveSpeed = 5;
    Key(true);  // no move input: nothing asked
    Key(false);
    EXPECT_FLOAT_EQ(body->moveSpeed, 5);
}

TEST_F(RunTest, StaminaNeverComesBackByItself) {
    // Half a bar leaves room both ways, so a refill and a drain would each be noticed.
    state->SetStamina(0.5f);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(state->Stamina(), 0.5f);
}

// ---------------------------------------------------------------- asking to run

struct AskCase {
    const char* name;
    bool moving;
    float stamina;
    // Written into the state before the press, to tell a press that clears the flag from one that
    // leaves it alone.
    bool runningBefore;
    // Read after the frame of the press and before the release, which ends with the flag false in
    // each case.
    bool runningAfter;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AskCase.
void PrintTo(const AskCase& c, std::ostream* os) { *os << c.name; }

class RunKey : public RunTest, public ::testing::WithParamInterface<AskCase> {};

// Without move input the key press leaves the flag as it was, true or false. With move input the
// stamina decides, so an empty bar turns a flag that was true into false.
TEST_P(RunKey, AsksToRunOnlyWhileMovingWithStaminaLeft) {
    const AskCase& c = GetParam();
    Walk(c.moving);
    state->SetStamina(c.stamina);
    state->SetIsRunning(c.runningBefore);
    Key(true);
    EXPECT_EQ(state->IsRunning(), c.runningAfter);
    Key(false);
    EXPECT_FALSE(state->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Cases, RunKey,
                         ::testing::Values(AskCase{"walking", true, 1, false, true},
                                           AskCase{"standing_keeps_false", false, 1, false, false},
                                           AskCase{"standing_keeps_true", false, 1, true, true},
                                           AskCase{"empty_bar", true, 0, true, false}),
                         CaseName());

class RunButton : public RunTest, public ::testing::WithParamInterface<AskCase> {};

// Unlike the key, a button press with the stick at rest clears a flag that was already true, as
// the stick_released case shows.
TEST_P(RunButton, AsksToRunOnPressAndStopsOnRelease) {
    const AskCase& c = GetParam();
    Walk(c.moving);
    state->SetStamina(c.stamina);
    state->SetIsRunning(c.runningBefore);
    // The middle of the button: the canvas centre (960, 540) plus the button's offset (700, -300)
    // gives (1660, 240).
    const Vec2 at{960 + 700, 540 - 300};
    world.input().QueuePointer(0, PointerPhase::Down, at);
    Step();
    EXPECT_EQ(state->IsRunning(), c.runningAfter);
    world.input().QueuePointer(0, PointerPhase::Up, at);
    Step();
    EXPECT_FALSE(state->IsRunning());
}

INSTANTIATE_TEST_SUITE_P(Cases, RunButton,
                         ::testing::Values(AskCase{"walking", true, 1, false, true},
                                           AskCase{"stick_released", false, 1, true, false},
                                           AskCase{"empty_bar", true, 0, false, false}),
                         CaseName());

TEST_F(RunTest, KeyIsIgnoredWhenKeyboardRunIsOff) {
    // Switched off after the first frame has run, so the setting has to be honoured at the press
    // and not just at start.
    run->keyboardRunEnabled = false;
    Walk(true);
    Key(true);
    EXPECT_FALSE(state->IsRunning());
}

// Walking off while holding the button does not start a run until it is pressed again.
TEST_F(RunTest, HoldingTheButtonBeforeWalkingDoesNotRun) {
    const Vec2 at{960 + 700, 540 - 300};
    world.input().QueuePointer(0, PointerPhase::Down, at);
    Step();
    Walk(true);
    StepSeconds(0.5f);
    EXPECT_FALSE(state->IsRunning());
    EXPECT_FLOAT_EQ(body->moveSpeed, body->walkSpeed);
    EXPECT_FLOAT_EQ(state->Stamina(), 1);
}

}  // namespace
}  // namespace vl::test
