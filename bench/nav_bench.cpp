// What navigation costs: baking a building-sized scene (20 rooms with walls,
// doorways, shut doors and furniture; through the engine every doorway is also a
// door volume with polygons of its own) through the engine, next to plain Recast
// on the very same triangles, and the crowd update per agent at 1, 10 and 100
// agents walking between rooms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "RawRecast.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/Collider.h"

namespace {

using vl::NavBox;
using vl::Vec3;

constexpr int kRoomsX = 5, kRoomsZ = 4;
constexpr float kRoom = 6;  // m, square rooms
constexpr float kWall = 0.2f, kWallHeight = 3, kDoorway = 1.2f;

Vec3 RoomCenter(int x, int z) { return {(x + 0.5f) * kRoom, 0, (z + 0.5f) * kRoom}; }

// The building as boxes: floors walkable, everything else blocks.
std::vector<NavBox> Building() {
    std::vector<NavBox> boxes;
    auto block = [&](Vec3 c, Vec3 size) { boxes.push_back({c, size * 0.5f, {}, false}); };
    for (int x = 0; x < kRoomsX; ++x)
        for (int z = 0; z < kRoomsZ; ++z) {
            Vec3 c = RoomCenter(x, z);
            boxes.push_back({{c.x, -0.15f, c.z}, {kRoom / 2, 0.15f, kRoom / 2}, {}, true});
            block({c.x - 1.2f, 0.4f, c.z + 1.5f}, {1.6f, 0.8f, 0.9f});        // table
            block({c.x + kRoom / 2 - 0.5f, 1, c.z - 1.5f}, {0.6f, 2, 1.4f});  // cabinet
            block({c.x + 1, 0.2f, c.z + 1.8f}, {0.5f, 0.4f, 0.5f});           // crate
        }
    // Walls on every grid line; inner ones have a doorway in the middle of each
    // room side, every third of them shut by a door.
    int doorCount = 0;
    auto wallLine = [&](bool alongX, float at, int cells, bool outer) {
        for (int i = 0; i < cells; ++i) {
            const float start = i * kRoom, mid = start + kRoom / 2;
            auto piece = [&](float from, float to) {
                const float len = to - from, centre = (from + to) / 2;
                if (alongX)
                    block({centre, kWallHeight / 2, at}, {len, kWallHeight, kWall});
                else
                    block({at, kWallHeight / 2, centre}, {kWall, kWallHeight, len});
            };
            if (outer) {
                piece(start, start + kRoom);
                continue;
            }
            piece(start, mid - kDoorway / 2);
            piece(mid + kDoorway / 2, start + kRoom);
            if (++doorCount % 3 == 0) {
                if (alongX)
                    block({mid, 1, at}, {kDoorway, 2, 0.08f});
                else
                    block({at, 1, mid}, {0.08f, 2, kDoorway});
            }
        }
    };
    for (int z = 0; z <= kRoomsZ; ++z) wallLine(true, z * kRoom, kRoomsX, z == 0 || z == kRoomsZ);
    for (int x = 0; x <= kRoomsX; ++x) wallLine(false, x * kRoom, kRoomsZ, x == 0 || x == kRoomsX);
    return boxes;
}

// A door volume in the middle of every inner doorway, as the game's doors mark
// them so they can be shut to agents without a rebake.
std::vector<NavBox> Doorways() {
    std::vector<NavBox> doors;
    for (int z = 1; z < kRoomsZ; ++z)
        for (int x = 0; x < kRoomsX; ++x) doors.push_back({{(x + 0.5f) * kRoom, 1, z * kRoom}, {kDoorway / 2, 1, 0.3f}, {}, false});
    for (int x = 1; x < kRoomsX; ++x)
        for (int z = 0; z < kRoomsZ; ++z) doors.push_back({{x * kRoom, 1, (z + 0.5f) * kRoom}, {0.3f, 1, kDoorway / 2}, {}, false});
    return doors;
}

void BM_BakeEngine(benchmark::State& state) {
    const std::vector<NavBox> boxes = Building();
    const std::vector<NavBox> doors = Doorways();
    const vl::NavBakeSettings settings;
    int polys = 0;
    for (auto _ : state) {
        std::string error;
        auto mesh = vl::NavMesh::Bake(boxes, settings, error, doors);
        if (!mesh) state.SkipWithError(error.c_str());
        polys = mesh ? mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(mesh.get());
    }
    state.counters["boxes"] = static_cast<double>(boxes.size());
    state.counters["doors"] = static_cast<double>(doors.size());
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_BakeEngine)->Unit(benchmark::kMillisecond);

// The textbook Recast and Detour pipeline on the same triangles and the same
// settings, without the engine's clearing of blocking volumes.
void BM_BakeRawRecast(benchmark::State& state) {
    const vl::bench::RawGeometry g = vl::bench::Triangles(Building());
    const vl::NavBakeSettings s;
    int polys = 0;
    for (auto _ : state) benchmark::DoNotOptimize(polys = vl::bench::RawRecastBake(g, s));
    state.counters["polygons"] = polys;
}
BENCHMARK(BM_BakeRawRecast)->Unit(benchmark::kMillisecond);

// The building as scene objects, for the bake and the agents as the game runs them.
struct BuildingScene {
    vl::World world;
    std::vector<vl::NavAgent*> agents;

    explicit BuildingScene(int agentCount) {
        vl::log::SetSink({});
        world.BeginBuild();
        int i = 0;
        for (const NavBox& b : Building()) {
            vl::SceneObject& o = world.CreateObject("Box" + std::to_string(i++));
            o.transform().SetPosition(b.center);
            o.AddComponent<vl::BoxCollider>([&](vl::BoxCollider& c) { c.size = b.halfExtents * 2; });
            if (b.walkableTop) o.AddComponent<vl::NavFloor>();
        }
        world.CreateObject("Nav").AddComponent<vl::NavSurface>();
        std::mt19937 random(7);
        for (int a = 0; a < agentCount; ++a) {
            vl::SceneObject& o = world.CreateObject("Agent" + std::to_string(a));
            Vec3 c = RoomCenter(random() % kRoomsX, random() % kRoomsZ);
            o.transform().SetPosition(c + Vec3{(a % 5) * 0.5f - 1, 0, (a / 5 % 3) * 0.5f - 2});
            agents.push_back(o.AddComponent<vl::NavAgent>());
        }
        world.EndBuild();
    }
    vl::NavWorld& nav() { return world.Install<vl::NavWorld>(); }
};

void BM_BakeScene(benchmark::State& state) {
    BuildingScene scene(0);
    for (auto _ : state) benchmark::DoNotOptimize(scene.nav().Rebake());
}
BENCHMARK(BM_BakeScene)->Unit(benchmark::kMillisecond);

void BM_AgentUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    BuildingScene scene(n);
    std::mt19937 random(11);
    auto sendOff = [&](vl::NavAgent& a) {
        // A reachable room: doors stay shut, so a few picks may fail and retry next frame.
        a.SetDestination(RoomCenter(random() % kRoomsX, random() % kRoomsZ));
    };
    for (vl::NavAgent* a : scene.agents) sendOff(*a);
    vl::NavWorld& nav = scene.nav();
    for (auto _ : state) {
        nav.BeforeFrameSteps(1.0f / 60.0f);
        for (vl::NavAgent* a : scene.agents)
            if (!a->hasPath()) sendOff(*a);
    }
    state.counters["per_agent"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AgentUpdate)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
