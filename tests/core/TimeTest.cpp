/*
 * Steps a test world frame by frame and checks how game time, real time, fixed physics steps and
 * timed sequences respond to the time scale, and separately checks seeded random numbers. Small
 * components count or log the calls the engine makes, and the world tests compare those records
 * with values worked out beforehand. The scale has to be set before stepping, because it decides
 * how much game time a frame adds.
 */
#include "support/Fixture.h"

namespace vl::test {
namespace {

struct Counter : Component {
    int physics = 0, frames = 0;
    float lastPhysicsDelta = 0;
    void OnPhysicsStep() override {
        ++physics;
        // Read inside the step, where the delta must be the fixed 0.02 even if the frame took
        // 0.05.
        lastPhysicsDelta = time().deltaTime;
    }
    void OnFrame() override { ++frames; }
};

struct PhysicsCase {
    float timeScale;
    float frameDelta;
    int frames;
    int expectedSteps;
};

class PhysicsStepTest : public WorldTest, public ::testing::WithParamInterface<PhysicsCase> {};

TEST_P(PhysicsStepTest, AccumulatorRunsFixedSteps) {
    const auto& c = GetParam();
    Counter* counter = Make("C").AddComponent<Counter>();
    world.time().timeScale = c.timeScale;
    Step(c.frames, c.frameDelta);
    EXPECT_EQ(counter->physics, c.expectedSteps);
    EXPECT_EQ(counter->frames, c.frames);
    // With no step run, the recorded delta is still its initial 0.
    if (c.expectedSteps > 0) {
        EXPECT_FLOAT_EQ(counter->lastPhysicsDelta, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, PhysicsStepTest,
                         ::testing::Values(PhysicsCase{1, 0.02f, 10, 10},
                                           PhysicsCase{1, 0.01f, 10, 5},
                                           PhysicsCase{1, 0.05f, 4, 10},  // 2.5 per frame
                                           PhysicsCase{0, 0.02f, 10, 0},  // paused
                                           PhysicsCase{0.5f, 0.02f, 10, 5},
                                           PhysicsCase{1, 1.0f, 1, 8}));  // capped per frame

TEST_F(WorldTest, TimeScaleLeavesRealTimeRunning) {
    world.time().timeScale = 0;
    Step(10, 0.1f);
    EXPECT_DOUBLE_EQ(world.time().time, 0.0);
    EXPECT_NEAR(world.time().realtimeSinceStartup, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, 0.1f);
}

TEST(RandomTest, SeededSourceIsReproducibleAndInRange) {
    Random a(7), b(7), c(8);
    bool differs = false;
    for (int i = 0; i < 200; ++i) {
        // Each source is drawn once per pass, which keeps a and b in lockstep.
        int x = a.RandomInt(1, 8);
        EXPECT_EQ(x, b.RandomInt(1, 8));
        EXPECT_GE(x, 1);
        EXPECT_LT(x, 8);
        if (x != c.RandomInt(1, 8)) differs = true;
    }
    EXPECT_TRUE(differs);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.RandomInt(5, 5), 5);
}

struct Seq : Component {
    std::vector<std::string>* log = nullptr;
    Sequence RealWait() {
        co_await WaitRealSeconds(0.5f);
        log->push_back("real");
    }
    Sequence GameWait() {
        co_await WaitSeconds(0.5f);
        log->push_back("game");
    }
};

TEST_F(WorldTest, RealSecondWaitsIgnoreTimeScale) {
    std::vector<std::string> log;
    Seq* s = Make("S").AddComponent<Seq>([&](Seq& x) { x.log = &log; });
    s->StartSequence(s->RealWait());
    s->StartSequence(s->GameWait());
    world.time().timeScale = 0;
    // One real second passes the 0.5 mark, while the game wait receives no time at scale 0.
    StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"real"}));
    // Disabling the component does not stop its sequences.
    s->SetEnabled(false);
    world.time().timeScale = 1;
    StepSeconds(1.0f, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"real", "game"}));
}

}  // namespace
}  // namespace vl::test
