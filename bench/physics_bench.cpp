// What physics costs a frame: ray casts against a level of 1,000 boxes through the
// engine, next to Bullet's own rayTest on the very same collision world, and the
// trigger overlap pass of one physics step at 10, 100 and 1,000 triggers.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace {

using vl::Vec3;

struct Ray {
    Vec3 origin, direction;
};

// 1,000 boxes of 0.5 to 3 m scattered over a 100 x 100 m floor, some turned,
// and rays 30 m long from head height in random directions.
struct Level {
    vl::World world;
    std::vector<Ray> rays;

    Level() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-50, 50), size(0.5f, 3), turn(0, 90), unit(-1, 1);
        for (int i = 0; i < 1000; ++i) {
            vl::SceneObject& o = world.CreateObject("Box" + std::to_string(i));
            o.transform().SetPosition({across(random), size(random) * 0.5f, across(random)});
            o.transform().SetEulerAngles({0, turn(random), 0});
            Vec3 s{size(random), size(random), size(random)};
            o.AddComponent<vl::BoxCollider>([&](vl::BoxCollider& b) { b.size = s; });
        }
        world.Install<vl::PhysicsWorld>().OnSceneLoaded();
        for (int i = 0; i < 4096; ++i) {
            Vec3 d{unit(random), unit(random) * 0.3f, unit(random)};
            rays.push_back({{across(random), 1.6f, across(random)}, d.Normalized()});
        }
    }
};

constexpr float kRayLength = 30;

void BM_RaycastEngine(benchmark::State& state) {
    Level level;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = level.rays[i++ & 4095];
        vl::RaycastHit hit;
        hits += vl::Physics::Raycast(r.origin, r.direction, kRayLength, hit);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["rays/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastEngine);

void BM_RaycastBullet(benchmark::State& state) {
    Level level;
    btCollisionWorld* bullet = level.world.Install<vl::PhysicsWorld>().bulletWorld();
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Ray& r = level.rays[i++ & 4095];
        const Vec3 end = r.origin + r.direction * kRayLength;
        btVector3 from(r.origin.x, r.origin.y, r.origin.z), to(end.x, end.y, end.z);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        bullet->rayTest(from, to, cb);
        hits += cb.hasHit();
        benchmark::DoNotOptimize(cb.m_hitPointWorld);
    }
    state.counters["rays/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["hit%"] = 100.0 * double(hits) / double(state.iterations());
}
BENCHMARK(BM_RaycastBullet);

// N trigger zones, each with a box standing half inside it, plus as many boxes
// elsewhere; one physics step (pose sync, overlaps, no events once settled).
void BM_TriggerStep(benchmark::State& state) {
    const int n = int(state.range(0));
    vl::World world;
    for (int i = 0; i < n; ++i) {
        const float x = float(i % 40) * 5, z = float(i / 40) * 5;
        vl::SceneObject& zone = world.CreateObject("Zone");
        zone.transform().SetPosition({x, 1, z});
        zone.AddComponent<vl::BoxCollider>([](vl::BoxCollider& b) {
            b.size = {2, 2, 2};
            b.isTrigger = true;
        });
        for (float dx : {0.9f, 2.5f}) {
            vl::SceneObject& box = world.CreateObject("Box");
            box.transform().SetPosition({x + dx, 0.5f, z});
            box.AddComponent<vl::BoxCollider>();
        }
    }
    vl::PhysicsWorld& physics = world.Install<vl::PhysicsWorld>();
    physics.OnSceneLoaded();
    physics.OnPhysicsStep(0.02f);  // the enters
    for (auto _ : state) physics.OnPhysicsStep(0.02f);
    state.counters["triggers"] = n;
}
BENCHMARK(BM_TriggerStep)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
