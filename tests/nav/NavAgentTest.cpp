// Agents walking tiny scenes: reaching, stopping, steering, facing, warping.
#include <cmath>

#include "NavFixture.h"

namespace vl::test {
namespace {

// ---------------------------------------------------------------- reaching a target

struct Obstacle {
    // Both are in metres with size as the full extent, not half of it. Over halves it, so a
    // centre.y of half the height stands the box on the ground's top at y = 0.
    Vec3 center, size;
};

struct ReachCase {
    const char* name;
    std::vector<Obstacle> obstacles;
    Vec3 start, target;
    // Feeds both bounds on the resting place. At 0 the lower bound holds trivially and just the
    // 0.06 m tolerance is left to meet.
    float stoppingDistance;
};
// GoogleTest finds this by argument-dependent lookup and prints the name on a failure instead of
// the struct's raw bytes, so it has to stay in the same namespace as ReachCase.
void PrintTo(const ReachCase& c, std::ostream* os) { *os << c.name; }

// NavTest already brings the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second one.
class AgentReaches : public NavTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(AgentReaches, TargetWithoutCrossingObstaclesAndStopsWithinStoppingDistance) {
    const ReachCase& c = GetParam();
    NavAgent* agent = nullptr;
    Load([&] {
        Ground();
        for (size_t i = 0; i < c.obstacles.size(); ++i)
            Box("Block" + std::to_string(i), c.obstacles[i].center, c.obstacles[i].size);
        Surface();
        // The stopping distance goes in through the init callback, so it is set while the
        // component is being added and not after the scene has loaded.
        agent = &Agent("Walker", c.start, [&](NavAgent& a) { a.stoppingDistance = c.stoppingDistance; });
    });
    ASSERT_TRUE(agent->SetDestination(c.target));
    float topSpeed = 0;
    // RunUntil steps, runs the second callback and then asks the first, so the frame of arrival is
    // checked too. Running out of the 20 simulated seconds gives false.
    bool arrived = RunUntil([&] { return !agent->hasPath(); }, 20, [&] {
        Vec3 p = agent->transform().position();
        EXPECT_NEAR(p.y, 0, 0.01f) << "left the floor at " << p.x << ", " << p.z;
        // Over is called without a margin, so this tests the agent's centre against the bare
        // footprint; the agent's radius plays no part.
        for (const Obstacle& o : c.obstacles)
            EXPECT_FALSE(Over(p, o.center, o.size)) << "walked over an obstacle at " << p.x << ", " << p.z;
        topSpeed = std::max(topSpeed, agent->velocity().Length()); });
    ASSERT_TRUE(arrived);
    // It brakes after deciding to stop, so it ends up within the distance, not beyond it.
    StepSeconds(1);
    // Measured a second after the path ended, because the path is dropped while the agent is still
    // moving.
    const Vec3 rest = agent->transform().position();
    // With a stopping distance of 1.5 the agent must rest between 1.05 and 1.56 m from the target;
    // with 0.5, between 0.35 and 0.56 m.
    EXPECT_LE(Flat(rest, c.target), c.stoppingDistance + 0.06f);
    // ...and it does stop short instead of walking all the way.
    EXPECT_GE(Flat(rest, c.target), c.stoppingDistance * 0.7f);
    EXPECT_LT(agent->velocity().Length(), 0.05f);
    EXPECT_LE(topSpeed, agent->speed + 0.01f);
    // Without a lower bound on the top speed, an agent that crawled all the way would pass the
    // limit above.
    EXPECT_GT(topSpeed, agent->speed * 0.8f);
    StepSeconds(1);
    EXPECT_LT(Flat(agent->transform().position(), rest), 0.02f) << "kept creeping after stopping";
    EXPECT_TRUE(logs.Errors().empty());
}

// Runs from z = -4 to 4 on ground that ends at z = -6 and 6, which leaves 2 m to walk through at
// either end.
const Obstacle kWall{{0, 1.5f, 0}, {0.2f, 3, 8}};          // splits the ground, gaps at both ends
const Obstacle kTable{{0, 0.4f, 0}, {2, 0.8f, 3}};         // too high to climb
const Obstacle kLowCrate{{0, 0.15f, 0}, {1.5f, 0.3f, 3}};  // under the climb height: still blocks
// Fills x from -1.5 to 1.5. The target at z = 1 makes the two ways round unequal: about 11.6 m
// past the z = 4 end against 13.3 m past the other.
const Obstacle kThickWall{{0, 1.5f, 0}, {3, 3, 8}};

INSTANTIATE_TEST_SUITE_P(
    Scenes, AgentReaches,
    ::testing::Values(ReachCase{"open floor", {}, {-4, 0, -4}, {4, 0, 4}, 0},
                      ReachCase{"around a wall", {kWall}, {-3, 0, 0}, {3, 0, 0}, 0},
                      ReachCase{"around a wall, stopping early", {kWall}, {-3, 0, 0}, {3, 0, 0}, 1.5f},
                      ReachCase{"past a table", {kTable}, {-3, 0, 0}, {3, 0, 0}, 0.5f},
                      ReachCase{"past a low crate", {kLowCrate}, {-3, 0, 0}, {3, 0, 0}, 0},
                      ReachCase{"around a thick wall", {kThickWall}, {-4, 0, 0}, {4, 0, 1}, 0}),
    CaseName());

class Agents : public NavTest {};

// A target on a table top is not on the mesh there: it snaps to the floor beside it.
TEST_F(Agents, TargetOnABoxTopEndsOnTheFloorBesideIt) {
    NavAgent* agent = nullptr;
    Load([&] {
        Ground();
        Box("Table", kTable.center, kTable.size);
        Surface();
        agent = &Agent("Walker", {-4, 0, 0});
    });
    // The table's footprint ends at z = 1.5, so this point lies 0.2 m inside that side and the
    // floor beyond it is the nearest.
    ASSERT_TRUE(agent->SetDestination({0, 0.8f, 1.3f}));
    // destination() gives the snapped point rather than the one asked for, which is what lets the
    // test see where the target went.
    EXPECT_NEAR(agent->destination().y, 0, 0.01f);
    EXPECT_FALSE(Over(agent->destination(), kTable.center, kTable.size));
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10,
                         [&] { EXPECT_NEAR(agent->transform().position().y, 0, 0.01f); }));
}

// ---------------------------------------------------------------- two agents

TEST_F(Agents, TwoAgentsSteerAroundEachOther) {
    NavAgent *a = nullptr, *b = nullptr;
    Load([&] {
        Ground();
        Surface();
        // The agents start on the same line, z = 0, and swap places, so their straight paths meet
        // head on and neither can arrive without some avoidance.
        a = &Agent("A", {-4, 0, 0});
        b = &Agent("B", {4, 0, 0});
    });
    ASSERT_TRUE(a->SetDestination({4, 0, 0}));
    ASSERT_TRUE(b->SetDestination({-4, 0, 0}));
    // Starts far above any distance in the scene, so the first frame's distance replaces it.
    float closest = 1e9f, sideways = 0;
    bool done = RunUntil([&] { return !a->hasPath() && !b->hasPath(); }, 15, [&] {
        Vec3 pa = a->transform().position(), pb = b->transform().position();
        closest = std::min(closest, Flat(pa, pb));
        // Both paths lie on z = 0, so the z of A is directly how far it has left its straight
        // line.
        sideways = std::max(sideways, std::abs(pa.z)); });
    ASSERT_TRUE(done);
    // Two discs touch when their centres are the sum of the radii apart; a tenth of that is
    // allowed as overlap while they squeeze past.
    EXPECT_GE(closest, (a->radius + b->radius) * 0.9f) << "they walked through each other";
    EXPECT_GT(sideways, 0.1f) << "nobody stepped aside";
    EXPECT_LT(Flat(a->transform().position(), {4, 0, 0}), 0.1f);
    EXPECT_LT(Flat(b->transform().position(), {-4, 0, 0}), 0.1f);
}

// ---------------------------------------------------------------- facing and turning

TEST_F(Agents, FacesWhereItWalksTurningAtItsAngularSpeed) {
    NavAgent* agent = &LoadWalker({-5, 0, 0}, [](NavAgent& a) { a.angularSpeed = 90; });
    // Facing -x, walking +x: a half turn, two seconds at 90 degrees/s.
    agent->transform().SetRotation(Quat::Euler(0, 270, 0));
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    // Taken after the rotation was set by hand, so that jump is not counted as a turn of the first
    // frame.
    Quat before = agent->transform().rotation();
    float elapsed = 0, checked = 0;
    RunUntil([&] { return !agent->hasPath(); }, 10, [&] {
        elapsed += kFrame;
        Quat now = agent->transform().rotation();
        // The limit is per frame: 90 degrees/s times the frame time, plus a hundredth of a degree
        // for rounding.
        EXPECT_LE(AngleBetween(before, now), 90 * kFrame + 0.01f);
        before = now;
        Vec3 v = agent->velocity();
        v.y = 0;
        // The half turn takes 180 / 90 = 2 s, and 0.05 s is added as slack. Slow frames are left
        // out because the direction of a velocity near zero says nothing about where the agent is
        // heading.
        if (elapsed > 2.05f && v.Length() > 1) {
            EXPECT_LT(Angle(agent->transform().forward(), v), 10) << "at " << elapsed << " s";
            ++checked;
        } });
    // Proves that the facing check really ran; if the agent arrived before 2.05 s the condition
    // above would never hold and the test would pass without checking anything.
    EXPECT_GT(checked, 10);
}

// ---------------------------------------------------------------- stopping and resuming

TEST_F(Agents, IsStoppedHaltsAndKeepsTheDestination) {
    NavAgent* agent = &LoadWalker({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    StepSeconds(0.5f);
    agent->isStopped = true;
    // This second is for braking. The halt itself is judged over the next one, from a position
    // taken in between.
    StepSeconds(1);
    const Vec3 halted = agent->transform().position();
    StepSeconds(1);
    EXPECT_LT(Flat(agent->transform().position(), halted), 0.01f);
    EXPECT_TRUE(agent->hasPath());
    // The path is 10 m long, and half a second of walking plus the braking must leave more than 3
    // m of it.
    EXPECT_GT(agent->remainingDistance(), 3);
    // Clearing the flag is enough to walk on; SetDestination is not called again, so the arrival
    // below depends on the path having been kept.
    agent->isStopped = false;
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10));
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(Agents, ResetPathBrakesToAStop) {
    NavAgent* agent = &LoadWalker({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    StepSeconds(0.5f);
    agent->ResetPath();
    // Read without a step in between: the path is gone at once, while the velocity gets a second
    // to die away.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(agent->remainingDistance(), 0);
    StepSeconds(1);
    EXPECT_LT(agent->velocity().Length(), 0.01f);
    // The walk began at x = -5, so staying below 0 means the agent gave up well short of the
    // target at x = 5.
    EXPECT_LT(agent->transform().position().x, 0);
}

TEST_F(Agents, RemainingDistanceFollowsThePathAroundTheWall) {
    NavAgent* agent = nullptr;
    Load([&] {
        Ground();
        Box("Wall", kWall.center, kWall.size);
        Surface();
        agent = &Agent("Walker", {-3, 0, 0});
    });
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    // Either state is accepted straight after the call, but one frame later the path must no
    // longer be pending.
    EXPECT_TRUE(agent->pathPending() || agent->hasPath());
    Step();
    EXPECT_FALSE(agent->pathPending());
    // Around the end of the wall at z = 4: at least 2 * hypot(3, 4) = 10 m.
    EXPECT_GT(agent->remainingDistance(), 9.9f);
    // A straight line through the wall would be 6 m, which the lower bound rules out. The upper
    // one leaves room for keeping clear of the wall's corners.
    EXPECT_LT(agent->remainingDistance(), 12);
}

// ---------------------------------------------------------------- warp

struct WarpCase {
    const char* name;
    Vec3 to;
    bool ok;
    // For a refused warp this is the starting point, since the agent must not move at all.
    Vec3 expected;  // the agent's position afterwards
};

TEST_F(Agents, Warp) {
    const WarpCase cases[] = {
        {"onto the floor", {3, 0, 3}, true, {3, 0, 3}},
        {"above the floor", {-2, 1, 1}, true, {-2, 0, 1}},
        {"off the mesh", {50, 0, 0}, false, {-4, 0, 0}},
    };
    for (const WarpCase& c : cases) {
        logs.Clear();
        NavAgent* agent = &LoadWalker({-4, 0, 0});
        Step();
        EXPECT_EQ(agent->Warp(c.to), c.ok) << c.name;
        EXPECT_LT(Distance(agent->transform().position(), c.expected), 0.01f) << c.name;
        // The position is checked again after a frame, because the simulation could still pull the
        // agent back to where it walked before.
        Step();
        EXPECT_LT(Distance(agent->transform().position(), c.expected), 0.01f) << c.name << ", a frame later";
        EXPECT_EQ(logs.Errors().size(), c.ok ? 0u : 1u) << c.name;
        if (!c.ok) {
            // The coordinates are written out for the one failing case in the table; a second
            // failing case would need its own text.
            EXPECT_TRUE(logs.HasError("NavAgent /Walker: cannot warp to (50.00, 0.00, 0.00): off the navigation mesh"));
        }
        // The cases share one world, so the old scene has to go before the next LoadWalker. A
        // surface left behind would make the next one a second surface, which is logged as an
        // error and would upset the count above.
        for (const auto& r : world.roots()) world.Destroy(*r);
        Step();
    }
}

TEST_F(Agents, WarpKeepsTheDestination) {
    NavAgent* agent = &LoadWalker({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 5}));
    // Lets the agent get going first, so the warp hits one that is already walking its path.
    StepSeconds(0.3f);
    ASSERT_TRUE(agent->Warp({4, 0, -5}));
    EXPECT_TRUE(agent->hasPath());
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 5));
    // RunUntil also ends if the path is simply lost, so the distance is what proves that the agent
    // walked on from the new place to the old target.
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 5}), 0.1f);
}

// Setting the transform from code is a teleport, not a tug of war.
TEST_F(Agents, PositionSetFromCodeIsTakenAsAWarp) {
    NavAgent* agent = &LoadWalker({-5, 0, 0});
    // Gives the agent a frame at its starting place, so the position set next is a change to one
    // that is already running.
    Step();
    agent->transform().SetPosition({2, 0.5f, 3});
    Step();
    // The height of 0.5 m is gone: the agent is put on the mesh below the given point, not left
    // hanging at it.
    EXPECT_LT(Distance(agent->transform().position(), {2, 0, 3}), 0.01f);
    ASSERT_TRUE(agent->SetDestination({2, 0, -3}));
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 5));
    EXPECT_LT(Flat(agent->transform().position(), {2, 0, -3}), 0.1f);
}

// ---------------------------------------------------------------- life cycle

TEST_F(Agents, DisabledAgentStaysWhereItIsAndResumesPlacedAnew) {
    NavAgent* agent = &LoadWalker({-5, 0, 0});
    ASSERT_TRUE(agent->SetDestination({5, 0, 0}));
    StepSeconds(0.5f);
    agent->SetEnabled(false);
    const Vec3 left = agent->transform().position();
    StepSeconds(1);
    // Compared exactly, without a tolerance, because nothing may move the transform while the
    // agent is disabled.
    EXPECT_EQ(agent->transform().position(), left);
    EXPECT_FALSE(agent->SetDestination({5, 0, 0}));
    agent->SetEnabled(true);
    // No destination has been accepted since the agent was disabled, so the rest of the walk runs
    // on the one given at the start.
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10));
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, 0}), 0.1f);
}

TEST_F(Agents, DestroyingOneAgentLeavesTheOthersWalking) {
    NavAgent *a = nullptr, *b = nullptr;
    Load([&] {
        Ground();
        Surface();
        // The lanes at z = 1 and z = -1 are 2 m apart and parallel, which keeps avoidance out of
        // this test.
        a = &Agent("A", {-5, 0, 1});
        b = &Agent("B", {-5, 0, -1});
    });
    ASSERT_TRUE(a->SetDestination({5, 0, 1}));
    ASSERT_TRUE(b->SetDestination({5, 0, -1}));
    StepSeconds(0.5f);
    // From here on the pointer a is not used again; the rest looks at b alone.
    world.Destroy(a->object());
    ASSERT_TRUE(RunUntil([&] { return !b->hasPath(); }, 10));
    EXPECT_LT(Flat(b->transform().position(), {5, 0, -1}), 0.1f);
}

// Components' start steps already find the mesh baked.
struct WalkOnStart : Component {
    Vec3 target;
    bool accepted = false;
    // Needs a NavAgent on the same object, as the result of GetComponent is used unchecked. The
    // answer is kept in accepted for the test to read later.
    void OnStart() override { accepted = GetComponent<NavAgent>()->SetDestination(target); }
};

TEST_F(Agents, DestinationSetInAStartStepIsAccepted) {
    WalkOnStart* walker = nullptr;
    Load([&] {
        Ground();
        Surface();
        NavAgent& a = Agent("Walker", {-5, 0, 0});
        // The target is given in the init callback so that it is in place before OnStart reads it.
        walker = a.object().AddComponent<WalkOnStart>([](WalkOnStart& w) { w.target = {5, 0, 0}; });
    });
    Step();
    EXPECT_TRUE(walker->accepted);
    EXPECT_TRUE(walker->GetComponent<NavAgent>()->hasPath());
}

}  // namespace
}  // namespace vl::test
