// The bake and the queries on plain box lists, without a world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NavFixture.h"
#include "engine/nav/NavMesh.h"

namespace vl {
namespace {

// NavBox holds half extents, so the full size is halved here. The last field marks the box as
// floor, and the empty braces leave the rotation at its default.
NavBox Floor(Vec3 center, Vec3 size) { return {center, size * 0.5f, {}, true}; }
// Same halving, but with the floor flag off: such a box takes walkable area away and never adds
// any.
NavBox Block(Vec3 center, Vec3 size, Quat rotation = {}) { return {center, size * 0.5f, rotation, false}; }
// A 12 x 12 m floor whose top is at y = 0.
NavBox Ground() { return Floor({0, -0.25f, 0}, {12, 0.5f, 12}); }

// ---------------------------------------------------------------- box triangles

struct WindingCase {
    const char* name;
    NavBox box;
};
void PrintTo(const WindingCase& c, std::ostream* os) { *os << c.name; }

// Needs no world, so it builds on plain TestWithParam instead of NavTest.
class BoxWinding : public ::testing::TestWithParam<WindingCase> {};

// A floor wound the wrong way bakes to nothing, so every face must point out.
TEST_P(BoxWinding, EveryTriangleFacesOutward) {
    const NavBox& box = GetParam().box;
    std::vector<float> v;
    std::vector<int> t;
    AppendBoxTriangles(box, v, t);
    // Six faces of two triangles make 12 * 3 = 36 indices, and eight shared corners of three
    // floats make 24. Both are asserted because the loop below indexes the arrays without checks.
    ASSERT_EQ(t.size(), 36u);
    ASSERT_EQ(v.size(), 24u);
    // Vertices lie in one flat array, three floats each, so index i starts at i * 3.
    auto at = [&](int i) { return Vec3{v[i * 3], v[i * 3 + 1], v[i * 3 + 2]}; };
    for (size_t i = 0; i < t.size(); i += 3) {
        Vec3 a = at(t[i]), b = at(t[i + 1]), c = at(t[i + 2]);
        Vec3 normal = Cross(b - a, c - a);
        // From the box's centre to the triangle's centroid, a direction that leaves the box
        // through that face whatever its rotation. For the top of the unit box the normal is (0,
        // 1, 0) and the centroid is 0.5 up, so the product is 0.5; wound the other way it would be
        // -0.5.
        Vec3 outward = (a + b + c) / 3.0f - box.center;
        EXPECT_GT(Dot(normal, outward), 0) << GetParam().name << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxWinding,
    ::testing::Values(WindingCase{"unit", Floor({0, 0, 0}, {1, 1, 1})},
                      WindingCase{"flat slab off origin", Floor({3, -2, 7}, {10, 0.1f, 4})},
                      WindingCase{"yawed", Block({1, 1, 1}, {2, 1, 0.5f}, Quat::Euler(0, 37, 0))},
                      WindingCase{"upside down", Block({0, 0, 0}, {1, 2, 3}, Quat::Euler(180, 0, 0))}),
    test::CaseName());

// ---------------------------------------------------------------- bake outcomes

struct BakeCase {
    const char* name;
    std::vector<NavBox> boxes;
    NavBakeSettings settings;
    bool meshExpected;
    // Matched as a substring, so the wording around it may change. Cases that expect a mesh leave
    // it empty and never read it.
    std::string errorPart;  // for failures
};
void PrintTo(const BakeCase& c, std::ostream* os) { *os << c.name; }

class Bake : public ::testing::TestWithParam<BakeCase> {};

TEST_P(Bake, GivesMeshOrReason) {
    const BakeCase& c = GetParam();
    std::string error;
    auto mesh = NavMesh::Bake(c.boxes, c.settings, error);
    if (c.meshExpected) {
        // Fatal, since the next line dereferences the mesh.
        ASSERT_TRUE(mesh) << error;
        EXPECT_GT(mesh->polygonCount(), 0);
        // A successful bake must leave the error string empty, so callers can trust it as a sign
        // of failure.
        EXPECT_TRUE(error.empty());
    } else {
        EXPECT_FALSE(mesh);
        EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
}

// Changes the cell size alone; the other settings keep their defaults.
NavBakeSettings WithCellSize(float cs) {
    NavBakeSettings s;
    s.cellSize = cs;
    return s;
}

// The two failure texts differ in cause. "no walkable floor" means that the input had no floor
// box; "empty mesh" means that there was one but nothing of it was left, as under the 13 m block
// that overhangs the 12 m ground by 0.5 m on each side. The 5000 m floor at 0.1 m cells would be
// 50000 * 50000, or 2.5 billion cells, more than a signed 32-bit integer can count.
INSTANTIATE_TEST_SUITE_P(
    Scenes, Bake,
    ::testing::Values(
        BakeCase{"floor", {Ground()}, {}, true, ""},
        BakeCase{"floor with walls", {Ground(), Block({0, 1.5f, 0}, {0.2f, 3, 8})}, {}, true, ""},
        BakeCase{"nothing", {}, {}, false, "no walkable floor"},
        BakeCase{"only blocks", {Block({0, 0, 0}, {4, 1, 4})}, {}, false, "no walkable floor"},
        BakeCase{"floor under a block", {Ground(), Block({0, 1, 0}, {13, 2, 13})}, {}, false, "empty mesh"},
        BakeCase{"floor too narrow for the agent", {Floor({0, 0, 0}, {0.4f, 0.2f, 5})}, {}, false, "empty mesh"},
        BakeCase{"zero cell size", {Ground()}, WithCellSize(0), false, "cellSize"},
        BakeCase{"too many cells", {Floor({0, 0, 0}, {5000, 1, 5000})}, WithCellSize(0.1f), false, "raise cellSize"}),
    test::CaseName());

TEST(BakeSlope, TiltedFloorBeyondTheLimitIsNotWalkable) {
    std::string error;
    NavBakeSettings s;
    // Set explicitly so that the angles below, 40 and 20 degrees, stay on either side of the limit
    // whatever the default is.
    s.agentMaxSlope = 30;
    NavBox ramp = Floor({0, 0, 0}, {6, 0.2f, 6});
    ramp.rotation = Quat::Euler(40, 0, 0);
    EXPECT_FALSE(NavMesh::Bake({ramp}, s, error));
    ramp.rotation = Quat::Euler(20, 0, 0);
    EXPECT_TRUE(NavMesh::Bake({ramp}, s, error)) << error;
}

// ---------------------------------------------------------------- queries

class NavMeshQueries : public ::testing::Test {
protected:
    // Ground, a table (0.8 m), a low crate (0.3 m, under the climb height) and a
    // thick wall (2 m) standing on it, and a separate platform far away.
    void SetUp() override {
        std::string error;
        // Seen from above, the table covers x -4 to -2 and z 2 to 4, the crate x 2 to 4 and z 2 to
        // 4, and the wall x -1 to 1 and z -5 to -1. The ground ends at x = 6 and the platform
        // begins at x = 28, so no path joins them.
        mesh = NavMesh::Bake({Ground(), Block({-3, 0.4f, 3}, {2, 0.8f, 2}), Block({3, 0.15f, 3}, {2, 0.3f, 2}),
                              Block({0, 1.5f, -3}, {2, 3, 4}), Floor({30, -0.25f, 0}, {4, 0.5f, 4})},
                             {}, error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use mesh
        // without checking it.
        ASSERT_TRUE(mesh) << error;
    }
    std::unique_ptr<NavMesh> mesh;
};

struct SampleCase {
    const char* name;
    Vec3 point;
    float maxDistance;
    bool found;
    Vec3 expected;  // when found
};

TEST_F(NavMeshQueries, SamplePosition) {
    // The points on the table, on the crate and in the wall are each 1 m from the nearest side and
    // are searched with less reach than that, so a hit could only come from mesh on or inside the
    // box itself. The two points above the floor differ in reach alone: 0.5 m up is found with 1 m
    // and missed with 0.3 m.
    const SampleCase cases[] = {
        {"on the floor", {1, 0, -0.5f}, 0.1f, true, {1, 0, -0.5f}},
        {"above the floor", {1, 0.5f, -0.5f}, 1, true, {1, 0, -0.5f}},
        {"above, out of reach", {1, 0.5f, -0.5f}, 0.3f, false, {}},
        {"far away", {100, 0, 100}, 5, false, {}},
        {"on the table top", {-3, 0.8f, 3}, 0.5f, false, {}},
        {"on the low crate", {3, 0.3f, 3}, 0.5f, false, {}},
        {"inside the thick wall", {0, 0, -3}, 0.9f, false, {}},
        {"on the far platform", {30, 0, 0}, 0.1f, true, {30, 0, 0}},
        {"negative distance", {1, 0, -0.5f}, -1, false, {}},
    };
    for (const SampleCase& c : cases) {
        // Starts far from any expected point, so a call that returned true without writing its
        // result would still fail.
        Vec3 out{-99, -99, -99};
        EXPECT_EQ(mesh->SamplePosition(c.point, c.maxDistance, out), c.found) << c.name;
        if (c.found) {
            EXPECT_LT(Distance(out, c.expected), 0.01f) << c.name;
        }
    }
}

// True when the segment passes over the box footprint shrunk by `margin`.
bool Crosses(Vec3 a, Vec3 b, Vec3 center, Vec3 size, float margin) {
    // Tests 101 evenly spaced points, both ends included; on a 10 m segment they are 10 cm apart.
    // Height is ignored, as in NavTest::Over.
    for (int i = 0; i <= 100; ++i) {
        Vec3 p = Lerp(a, b, i / 100.0f);
        if (std::abs(p.x - center.x) < size.x / 2 - margin && std::abs(p.z - center.z) < size.z / 2 - margin)
            return true;
    }
    return false;
}

struct PathCase {
    const char* name;
    Vec3 from, to;
    NavPathStatus status;
    Vec3 lastCorner;  // when not None; x only for partial paths (any point of the nearest edge)
};

TEST_F(NavMeshQueries, CalculatePath) {
    // The far platform is on the mesh but not connected, so that path is Partial and ends near x =
    // 5.7, a little inside the ground's edge at x = 6. An end that is itself off the mesh gives
    // None.
    const PathCase cases[] = {
        {"straight", {-4, 0, 0}, {4, 0, 0}, NavPathStatus::Complete, {4, 0, 0}},
        {"past the table", {-3, 0, 5}, {-3, 0, 1}, NavPathStatus::Complete, {-3, 0, 1}},
        {"past the low crate", {3, 0, 5}, {3, 0, 1}, NavPathStatus::Complete, {3, 0, 1}},
        {"through the thick wall", {0, 0, -5.5f}, {0, 0, -0.5f}, NavPathStatus::Complete, {0, 0, -0.5f}},
        {"to the far platform", {0, 0, 0}, {30, 0, 0}, NavPathStatus::Partial, {5.7f, 0, 0}},
        {"from off the mesh", {0, 0, 40}, {0, 0, 0}, NavPathStatus::None, {}},
        {"to off the mesh", {0, 0, 0}, {0, 5, 0}, NavPathStatus::None, {}},
    };
    for (const PathCase& c : cases) {
        std::vector<Vec3> corners;
        EXPECT_EQ(mesh->CalculatePath(c.from, c.to, corners), c.status) << c.name;
        if (c.status == NavPathStatus::None) {
            EXPECT_TRUE(corners.empty()) << c.name;
            // With no corners there is nothing to measure, and back() on an empty vector would be
            // undefined.
            continue;
        }
        // Even a straight path has its start and its end as corners.
        ASSERT_GE(corners.size(), 2u) << c.name;
        if (c.status == NavPathStatus::Partial)
            EXPECT_NEAR(corners.back().x, c.lastCorner.x, 0.15f) << c.name;
        else
            EXPECT_LT(Distance(corners.back(), c.lastCorner), 0.01f) << c.name;
        // Written as i + 1 < size because each step looks at a pair. The boxes are given with a
        // height of 0, since Crosses does not use it, and the 0.05 m margin lets a path brush
        // along an edge.
        for (size_t i = 0; i + 1 < corners.size(); ++i) {
            EXPECT_LT(std::abs(corners[i].y), 0.01f) << c.name << ": corner above the floor";
            EXPECT_FALSE(Crosses(corners[i], corners[i + 1], {-3, 0, 3}, {2, 0, 2}, 0.05f)) << c.name << ": table";
            EXPECT_FALSE(Crosses(corners[i], corners[i + 1], {3, 0, 3}, {2, 0, 2}, 0.05f)) << c.name << ": crate";
            EXPECT_FALSE(Crosses(corners[i], corners[i + 1], {0, 0, -3}, {2, 0, 4}, 0.05f)) << c.name << ": wall";
        }
    }
}

TEST_F(NavMeshQueries, DebugTrianglesLieOnTheFloors) {
    std::vector<Vec3> tris;
    mesh->AppendTriangles(tris);
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(tris.size() % 3, 0u);
    // Both floors have their top at y = 0, so a vertex at 0.3, 0.8 or 3 m would mean that the
    // crate, the table or the wall had become walkable.
    for (Vec3 p : tris) EXPECT_LT(std::abs(p.y), 0.01f);
}

}  // namespace
}  // namespace vl
