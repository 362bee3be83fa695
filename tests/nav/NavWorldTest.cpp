// What the scene gives the bake, when it bakes, and bad data: each case one
// clear log line, and the scene keeps running.
#include <algorithm>
#include <map>

#include "NavFixture.h"
#include "engine/nav/NavDoor.h"
#include "engine/physics/RigidBody.h"

namespace vl::test {
namespace {

// Two rooms split by a wall along x = 0, joined by a 1.2 m doorway at z = 0.
class TwoRooms : public NavTest {
protected:
    void BuildRooms() {
        Ground();
        // Covers z from -6 to -0.6, and its twin 0.6 to 6. Together they reach both edges of the
        // ground, so the gap in the middle is the one way across.
        Box("WallSouth", {0, 1.5f, -3.3f}, {0.2f, 3, 5.4f});
        Box("WallNorth", {0, 1.5f, 3.3f}, {0.2f, 3, 5.4f});
    }
    // Exactly as wide as the gap, so a door that takes part in the bake closes it completely.
    SceneObject& Door() { return Box("Door", {0, 1, 0}, {0.1f, 2, 1.2f}); }
};

// ---------------------------------------------------------------- what blocks

struct DoorCase {
    const char* name;
    // Called during the build, so its change is already in place when the bake runs at the end of
    // Load.
    std::function<void(SceneObject& door)> set;
    bool passable;
};

TEST_F(TwoRooms, DoorBlocksOnlyWhileItsColliderTakesPart) {
    // Both bodies have a collider that would fill the doorway. The kinematic one blocks, while the
    // other is left out of the bake as something that moves, even though its gravity is off here.
    const DoorCase cases[] = {
        {"shut", [](SceneObject&) {}, false},
        {"collider disabled", [](SceneObject& d) { d.GetComponent<BoxCollider>()->SetEnabled(false); }, true},
        {"trigger", [](SceneObject& d) { d.GetComponent<BoxCollider>()->isTrigger = true; }, true},
        {"object inactive", [](SceneObject& d) { d.SetActive(false); }, true},
        {"kinematic body", [](SceneObject& d) { d.AddComponent<RigidBody>([](RigidBody& b) { b.isKinematic = true; }); }, false},
        {"falling body", [](SceneObject& d) { d.AddComponent<RigidBody>([](RigidBody& b) { b.useGravity = false; }); }, true},
    };
    for (const DoorCase& c : cases) {
        SceneObject* door = nullptr;
        Load([&] {
            BuildRooms();
            door = &Door();
            c.set(*door);
            Surface();
        });
        std::vector<Vec3> corners;
        // A shut door gives Partial and not None: the target's room is still on the mesh, just not
        // connected.
        EXPECT_EQ(nav().CalculatePath({-3, 0, 0}, {3, 0, 0}, corners),
                  c.passable ? NavPathStatus::Complete : NavPathStatus::Partial)
            << c.name;
        // The next case builds its rooms in the same world, where leftover walls and a second
        // surface would spoil the result.
        for (const auto& r : world.roots()) world.Destroy(*r);
        Step();
    }
}

TEST_F(TwoRooms, RebakeSeesTheDoorOpened) {
    SceneObject* door = nullptr;
    NavAgent* agent = nullptr;
    Load([&] {
        BuildRooms();
        door = &Door();
        Surface();
        agent = &Agent("Walker", {-3, 0, 0});
    });
    // The door's box cuts the mesh in two, and a target that cannot be reached is refused
    // outright.
    EXPECT_FALSE(agent->SetDestination({3, 0, 0}));
    door->GetComponent<BoxCollider>()->SetEnabled(false);
    ASSERT_TRUE(nav().Rebake());
    // The agent made before the rebake is used again, so it must have moved over to the new mesh
    // without being recreated.
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10));
    EXPECT_LT(Flat(agent->transform().position(), {3, 0, 0}), 0.1f);
}

// A doorway marked as a door: shut and opened again by its flag, on the same mesh.
TEST_F(TwoRooms, ADoorwayShutsAndOpensWithoutARebake) {
    NavDoor* door = nullptr;
    NavAgent* agent = nullptr;
    Load([&] {
        BuildRooms();
        SceneObject& way = Make("Doorway");
        way.transform().SetPosition({0, 0, 0});
        // After the quarter turn the door's 1.2 m width spans the gap along z, and its 0.6 m depth
        // reaches through the 0.2 m wall along x.
        way.transform().SetEulerAngles({0, 90, 0});  // across the doorway is along z
        door = way.AddComponent<NavDoor>([](NavDoor& d) { d.size = {1.2f, 2, 0.6f}; });
        Surface();
        agent = &Agent("Walker", {-3, 0, 0});
    });
    const NavMesh* mesh = nav().mesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_EQ(mesh->doorCount(), 1);
    EXPECT_GT(mesh->doorPolygonCount(0), 0);
    // Remembered, together with the mesh pointer, to show below that opening the door flips a
    // state and rebuilds nothing.
    const int polygons = mesh->polygonCount();
    std::vector<Vec3> corners;
    // The door was given nothing but a size, so it starts out blocked.
    EXPECT_EQ(nav().CalculatePath({-3, 0, 0}, {3, 0, 0}, corners), NavPathStatus::Partial);

    // Shut, the walker gets as near as it can and waits on its own side.
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    // The condition is never true, so this runs the full four seconds and its false result means
    // nothing.
    RunUntil([] { return false; }, 4);
    EXPECT_LT(agent->transform().position().x, -0.2f);

    door->SetBlocked(false);
    EXPECT_EQ(nav().mesh(), mesh);
    EXPECT_EQ(mesh->polygonCount(), polygons);
    // No frame is stepped after SetBlocked, so the change has to count for queries at once.
    EXPECT_EQ(nav().CalculatePath({-3, 0, 0}, {3, 0, 0}, corners), NavPathStatus::Complete);
    ASSERT_TRUE(agent->SetDestination({3, 0, 0}));
    ASSERT_TRUE(RunUntil([&] { return !agent->hasPath(); }, 10));
    EXPECT_LT(Flat(agent->transform().position(), {3, 0, 0}), 0.1f);

    door->SetBlocked(true);
    EXPECT_EQ(nav().CalculatePath({3, 0, 0}, {-3, 0, 0}, corners), NavPathStatus::Partial);
}

class Floors : public NavTest {};

// Only boxes whose object has NavFloor are floor; everything else only blocks.
// Boxes follow their object's transform, scale included.
TEST_F(Floors, OnlyNavFloorBoxesAreWalkable) {
    Load([&] {
        Ground();
        Box("Platform", {4, 0.5f, 4}, {2, 1, 2});  // standing on the ground, no NavFloor
        // Scaled to 4 x 4 m and turned by 45 degrees, its corners point along the x axis, 2.83 m
        // from the centre, at x = -22.83 and -17.17. The top is at 0.75 + 0.25 = 1 m.
        SceneObject& stage = Box("Stage", {-20, 0.75f, 0}, {2, 0.5f, 2}, true);
        stage.transform().SetLocalScale({2, 1, 2});
        stage.transform().SetEulerAngles({0, 45, 0});
        Surface();
    });
    // Distances from the stage's centre pick out each part of the transform. 1.8 m is past the
    // 1.41 m corner of the unscaled box, so it needs the scale; 2.2 m is past the 2 m side of the
    // scaled box, so it needs the rotation too; 3.2 m is outside either way.
    struct Case {
        const char* name;
        Vec3 point;
        bool onMesh;
    } cases[] = {
        {"ground", {-2, 0, -2}, true},
        {"platform top", {4, 1, 4}, false},
        {"stage top, inside the scaled size only", {-21.8f, 1, 0}, true},
        {"stage top, in the corner turned out", {-22.2f, 1, 0}, true},
        {"beyond the stage", {-23.2f, 1, 0}, false},
    };
    for (const Case& c : cases) {
        Vec3 out;
        EXPECT_EQ(nav().SamplePosition(c.point, 0.2f, out), c.onMesh) << c.name;
    }
}

// ---------------------------------------------------------------- bake at scene load

TEST_F(TwoRooms, EachSceneLoadBakesItsOwnMesh) {
    auto loader = std::make_shared<CodeScenes>();
    // These builds are not wrapped in Load, because here the bake must come from the scene load
    // itself.
    loader->scenes["Walled"] = [&] {
        BuildRooms();
        Door();
        Surface();
    };
    loader->scenes["Open"] = [&] {
        Ground();
        Surface();
    };
    world.SetSceneLoader(loader);
    std::vector<Vec3> corners;
    ASSERT_TRUE(world.LoadSceneNow("Walled"));
    EXPECT_EQ(nav().CalculatePath({-3, 0, 0}, {3, 0, 0}, corners), NavPathStatus::Partial);
    world.LoadScene("Open");
    // LoadScene is followed by a frame before the mesh is queried, while LoadSceneNow above has
    // its result ready on return.
    Step();
    EXPECT_EQ(nav().CalculatePath({-3, 0, 0}, {3, 0, 0}, corners), NavPathStatus::Complete);
    // Just start and end: a straight line across x = 0 shows that nothing of the walled scene's
    // mesh is left.
    EXPECT_EQ(corners.size(), 2u);
    EXPECT_TRUE(logs.Errors().empty());
}

// ---------------------------------------------------------------- bad data

class BadData : public TwoRooms {};

TEST_F(BadData, DestinationOffTheMeshOrUnreachableIsLoggedOnceUntilASuccess) {
    NavAgent* agent = nullptr;
    Load([&] {
        BuildRooms();
        Door();
        Surface();
        agent = &Agent("Walker", {-3, 0, 0});
    });
    Step();
    // The order matters, as each case builds on the agent's state after the one before. The first
    // failure logs and the second stays silent; the success in the third lets the fourth log
    // again, and the fifth is silent once more.
    struct Case {
        Vec3 target;
        bool ok;
        const char* line;  // nullptr: no new error line
    } cases[] = {
        {{3, 0, 0}, false, "NavAgent /Walker: destination (3.00, 0.00, 0.00) cannot be reached"},
        {{3, 0, 1}, false, nullptr},
        {{-3, 0, 3}, true, nullptr},
        {{-3, 10, 3}, false, "NavAgent /Walker: destination (-3.00, 10.00, 3.00) is off the navigation mesh"},
        {{40, 0, 0}, false, nullptr},
    };
    for (const Case& c : cases) {
        // Empties the captured lines but not the agent's own memory of having complained, which is
        // the thing under test.
        logs.Clear();
        EXPECT_EQ(agent->SetDestination(c.target), c.ok) << c.target.x << " " << c.target.y << " " << c.target.z;
        if (c.line) {
            EXPECT_EQ(logs.Errors(), std::vector<std::string>{c.line});
        } else {
            EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
        }
    }
    // A failed call keeps the path it had.
    EXPECT_TRUE(agent->hasPath());
    // Still the target of the third case, the last one accepted, although two failed calls came
    // after it.
    EXPECT_LT(Flat(agent->destination(), {-3, 0, 3}), 0.35f);
}

TEST_F(BadData, AgentOffTheMeshStandsAndJoinsOnceMovedOntoIt) {
    NavAgent* agent = nullptr;
    Load([&] {
        Ground();
        Surface();
        agent = &Agent("Lost", {50, 0, 50});
    });
    EXPECT_EQ(logs.Errors(),
              std::vector<std::string>{"NavAgent /Lost: (50.00, 0.00, 50.00) is off the navigation mesh; the agent stands still"});
    StepSeconds(0.5f);
    EXPECT_FALSE(agent->isOnNavMesh());
    // Exact equality: an agent without a mesh under it must not be snapped or nudged.
    EXPECT_EQ(agent->transform().position(), Vec3(50, 0, 50));
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    // The refused destination adds no line of its own; the one from the load is still the only
    // one.
    EXPECT_EQ(logs.Errors().size(), 1u);
    agent->transform().SetPosition({1, 0, 1});
    // Moving the transform is all it takes. The agent joins in the next frame, without being
    // disabled or recreated.
    Step();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination({-3, 0, -3}));
}

TEST_F(BadData, BakeWithoutFloorIsLoggedAndTheSceneRuns) {
    NavAgent* agent = nullptr;
    Load([&] {
        Box("Ground", {0, -0.25f, 0}, {12, 0.5f, 12});  // no NavFloor
        Surface();
        agent = &Agent("Walker", {0, 0, 0});
    });
    EXPECT_EQ(logs.Errors(), std::vector<std::string>{"NavSurface /Nav: no walkable floor (no enabled box collider "
                                                      "with NavFloor); the navigation mesh is empty"});
    StepSeconds(0.5f);
    // With no mesh the queries below must still answer, with false, None or empty lists, rather
    // than fail on the null pointer.
    EXPECT_FALSE(nav().mesh());
    EXPECT_FALSE(agent->SetDestination({3, 0, 3}));
    Vec3 out;
    EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 5, out));
    std::vector<Vec3> corners;
    EXPECT_EQ(nav().CalculatePath({0, 0, 0}, {1, 0, 1}, corners), NavPathStatus::None);
    EXPECT_TRUE(nav().DebugLines().meshTriangles.empty());
    EXPECT_EQ(agent->transform().position(), Vec3(0, 0, 0));
    // Neither the steps nor the refused calls may add to the one line from the bake, and the agent
    // must not report the missing mesh a second time.
    EXPECT_EQ(logs.Errors().size(), 1u);
}

struct SceneErrorCase {
    const char* name;
    // Takes the fixture as an argument because the table's lambdas capture nothing; this is why
    // NavTest keeps its scene helpers public.
    std::function<void(NavTest&)> build;
    std::string line;
};

TEST_F(BadData, SceneMistakesGiveOneLineEach) {
    const SceneErrorCase cases[] = {
        {"no surface",
         [](NavTest& t) {
             t.Ground();
             t.Agent("Walker", {0, 0, 0});
         },
         "NavAgent /Walker: the scene has no NavSurface; the agent stands still"},
        {"second surface",
         [](NavTest& t) {
             t.Ground();
             t.Surface("Nav");
             t.Surface("Nav2");
         },
         "NavSurface /Nav2: the scene already has a navigation surface (/Nav); this one is ignored"},
        {"bad settings",
         [](NavTest& t) {
             t.Ground();
             t.Surface().cellSize = 0;
         },
         "NavSurface /Nav: navigation mesh not baked: cellSize must be above 0"},
    };
    for (const SceneErrorCase& c : cases) {
        logs.Clear();
        Load([&] { c.build(*this); });
        // Runs some frames before looking, so a message repeated per frame would show up as extra
        // lines.
        StepSeconds(0.2f);
        EXPECT_EQ(logs.Errors(), std::vector<std::string>{c.line}) << c.name;
        for (const auto& r : world.roots()) world.Destroy(*r);
        Step();
    }
}

// maxAgents is where the crowd starts: agents beyond it, at the load or later,
// join a bigger crowd, and those already walking keep their destinations.
TEST_F(NavTest, CrowdGrowsPastMaxAgents) {
    std::vector<NavAgent*> agents;
    Load([&] {
        Ground();
        // Room for one, while three agents are created in the same load, so the crowd has to grow
        // before the first frame.
        Surface().maxAgents = 1;
        for (int i = 0; i < 3; ++i) agents.push_back(&Agent("A" + std::to_string(i), {-4.0f + 2 * i, 0, -4}));
    });
    for (NavAgent* a : agents) ASSERT_TRUE(a->SetDestination(a->transform().position() + Vec3{0, 0, 8}));
    // Gets the first three walking, so the growth caused by the late agent happens under agents
    // with paths in use.
    Step(10);
    // Added outside Load, to a running scene. It gets one frame to join before it is given a
    // destination.
    agents.push_back(&Agent("Late", {4, 0, -4}));
    Step();
    ASSERT_TRUE(agents.back()->SetDestination({4, 0, 4}));
    ASSERT_TRUE(RunUntil([&] { return std::none_of(agents.begin(), agents.end(), [](NavAgent* a) { return a->hasPath(); }); }, 10));
    for (NavAgent* a : agents) {
        EXPECT_TRUE(a->isOnNavMesh()) << a->object().name();
        // The walks go from z = -4 to 4, so an agent that lost its destination when the crowd grew
        // would be left behind here.
        EXPECT_GT(a->transform().position().z, 3) << a->object().name();
    }
    EXPECT_TRUE(logs.Errors().empty());
}

// ---------------------------------------------------------------- debug output

TEST_F(TwoRooms, DebugLinesShowTheMeshAndTheAgentsPaths) {
    NavAgent* agent = nullptr;
    Load([&] {
        BuildRooms();
        Surface();
        agent = &Agent("Walker", {-3, 0, 4});
    });
    // Start and target face each other across the wall at z = 4, so the path has to bend down to
    // the doorway at z = 0 and back.
    ASSERT_TRUE(agent->SetDestination({3, 0, 4}));
    Step(2);
    NavDebugLines lines = nav().DebugLines();
    ASSERT_FALSE(lines.meshTriangles.empty());
    EXPECT_EQ(lines.meshTriangles.size() % 3, 0u);
    // Each triangle gives 3 vertices, and 3 edges of 2 end points each, so 6 edge points for 3
    // vertices.
    EXPECT_EQ(lines.meshEdges.size(), lines.meshTriangles.size() * 2);
    // Segments are stored as pairs of points, so two of them make four entries.
    ASSERT_GE(lines.agentPaths.size(), 4u) << "through the doorway takes at least two segments";
    EXPECT_EQ(lines.agentPaths.size() % 2, 0u);
    // The drawn path starts at the agent's present position, not at the point where the walk
    // began.
    EXPECT_LT(Flat(lines.agentPaths.front(), agent->transform().position()), 0.01f);
    EXPECT_LT(Flat(lines.agentPaths.back(), {3, 0, 4}), 0.35f);
    for (Vec3 p : lines.meshTriangles) EXPECT_FALSE(Over(p, {0, 0, -3.3f}, {0.2f, 0, 5.4f})) << "mesh on a wall";
}

}  // namespace
}  // namespace vl::test
