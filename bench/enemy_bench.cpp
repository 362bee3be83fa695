// What enemies cost in a real level: day level 1 of "Game" with its one enemy
// and copies of the enemy prefab, every enemy chasing the player from within its
// sight range, each frame a whole headless world frame (navigation crowd, frame
// steps with sight rays, physics, audio, scheduled calls).
//
// The player is held searching, so a catch never ends the chase: the enemies
// close in and crowd round the player, which is where the sight rays cost most.
//
//   ChaseFrame/N   ms per frame with N enemies. Goals: 100 enemies within a
//                  tenth of a 60 Hz frame (goal_ms), and 1,000 no more than 12
//                  times 100 (vs_100 next to goal_vs_100); on_mesh counts the
//                  enemies the crowd moves. After 1,000: the process's peak
//                  memory (peak_MiB) next to its goal.
//   HeadlessFrame  day level 7 with its enemy chasing: the frame (time), the
//                  Bullet and Detour calls it makes (library_us), their ratio
//                  (vs_library) next to the goal, and the speed over real time.
//   LeaveLevel/N   ms to leave for the menu ("Main" loaded in single mode: every
//                  object of the level destroyed, then the menu built) from the
//                  level with N enemies chasing, or from the menu itself for N = 0.
//                  For 1,000: the ratio to leaving the menu (vs_main) next to
//                  its goal. A level of 1,000 enemies is some 21,000 objects and
//                  60,000 components: on the Release build its leave is about 11 ms
//                  (menu: about 1 ms), nearly all of it the components' own disable
//                  and destroy steps and then their freeing, each object's memory
//                  fetched twice; the services let go of each in constant time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchTypes.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/LibraryMeter.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneFile.h"
#include "game/core/GameManager.h"
#include "game/enemies/Character.h"
#include "game/player/PlayerComponent.h"
#include "harness/Scenario.h"

namespace vl {
namespace {

std::map<int, double> msPerFrame;  // by enemy count, for the linearity figure

// The level with `count` enemies chasing; `error` says why not.
struct ChaseLevel {
    ScenarioOptions options;
    std::unique_ptr<ScenarioRun> run;
    std::vector<Character*> enemies;
    std::string error;

    // `fromMenu`: the level is started from the menu, as a player starts it, so the menu's
    // scene file has been read and checked once already.
    explicit ChaseLevel(int count, int levelNumber = 1, bool fromMenu = false) {
        static std::ostringstream sink;
        options.out = &sink;
        options.seed = 7;
        options.types = &BenchGameTypes();
        run = std::make_unique<ScenarioRun>(options);
        if (fromMenu && !run->Execute("load Main", "bench", 1)) {
            error = "the menu did not load";
            return;
        }
        if (!run->Execute("store int levelOpen " + std::to_string(levelNumber), "bench", 1) || !run->Execute("load Game", "bench", 2) ||
            !run->Execute("frames 2", "bench", 3)) {
            error = "the level did not load";
            return;
        }
        World& world = run->world();
        GameManager* level = GameManager::instance.get();
        SceneObject* playerObject = world.FindByPath("/Player");
        SceneObject* first = world.FindByPath("/Enemies/Vorlaine");
        SceneObject* route = world.FindByPath("/Enemies/PatrolRoute");
        if (!level || !playerObject || !first || !route || !level->chaseTarget) {
            error = "the level lacks its player or enemy";
            return;
        }
        playerObject->GetComponent<PlayerComponent>()->SetIsSearching(true);
        const Vec3 player = playerObject->transform().position();
        std::mt19937 random(11);
        std::uniform_real_distribution<float> offset(-10, 10);
        NavWorld& nav = world.Get<NavWorld>();
        auto placeNear = [&](Transform& t) {
            for (int tries = 0; tries < 50; ++tries) {
                Vec3 at;
                if (nav.SamplePosition(player + Vec3{offset(random), 0, offset(random)}, 2, at) &&
                    Distance(at, player) < 14) {
                    t.SetPosition(at);
                    return;
                }
            }
        };
        Transform* parent = first->transform().parent();
        placeNear(first->transform());
        enemies.push_back(first->GetComponent<Character>());
        for (int i = 1; i < count; ++i) {
            SceneObject* o = InstantiatePrefab(world, "Vorlaine", parent);
            if (!o) {
                error = "the enemy prefab did not load";
                return;
            }
            Character* c = o->GetComponent<Character>();
            c->patrolRoute = &route->transform();
            placeNear(o->transform());
            enemies.push_back(c);
        }
        run->RunFrame();  // start steps; agents join the crowd
        for (Character* c : enemies) {
            c->isChasing = true;
            c->target = level->chaseTarget;
        }
    }
};

void ChaseFrame(benchmark::State& state) {
    log::SetSink({});
    const int n = static_cast<int>(state.range(0));
    ChaseLevel level(n);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.run->RunFrames(30);  // under way
    for (auto _ : state) level.run->RunFrame();
    int chasing = 0, onMesh = 0;
    for (Character* c : level.enemies) {
        chasing += c->isChasing;
        onMesh += c->agent && c->agent->isOnNavMesh();
    }
    state.counters["chasing"] = chasing;
    state.counters["on_mesh"] = onMesh;
    if (n == 1000) {
        state.counters["peak_MiB"] = PeakMemoryMiB();
        state.counters["goal_MiB"] = 40;
    }
}

// One headless frame of day level 7 with its enemy chasing, next to the time the
// same frames spend inside Bullet and Detour (crowd update, rays, sweeps, collider
// moves, the trigger pass), measured on frames after the timed ones.
void HeadlessFrame(benchmark::State& state) {
    log::SetSink({});
    ChaseLevel level(1, 7);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    level.run->RunFrames(30);
    for (auto _ : state) level.run->RunFrame();
    constexpr int kMetered = 2000;
    LibraryMeter::Reset();
    LibraryMeter::Enable(true);
    level.run->RunFrames(kMetered);
    LibraryMeter::Enable(false);
    const double libraryUs = LibraryMeter::seconds() / kMetered * 1e6;
    state.counters["library_us"] = libraryUs;
    state.counters["goal_vs_library"] = 1.5;
    // vs_library and realtime_x are added by the reporter from the frame time.
}

// Leaving for the menu, timed alone; building the level before it is not.
void LeaveLevel(benchmark::State& state) {
    log::SetSink({});
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::unique_ptr<ChaseLevel> level;
        std::unique_ptr<ScenarioRun> menu;
        ScenarioRun* run = nullptr;
        if (n > 0) {
            level = std::make_unique<ChaseLevel>(n, 1, true);
            if (!level->error.empty()) {
                state.SkipWithError(level->error.c_str());
                return;
            }
            level->run->RunFrames(5);  // the chase has its calls and sequences pending
            run = level->run.get();
        } else {
            ScenarioOptions options;
            static std::ostringstream sink;
            options.out = &sink;
            options.types = &BenchGameTypes();
            menu = std::make_unique<ScenarioRun>(options);
            if (!menu->Execute("load Main", "bench", 1) || !menu->Execute("frames 5", "bench", 2)) {
                state.SkipWithError("the menu did not load");
                return;
            }
            run = menu.get();
        }
        // A host's mixer, as the desktop game has: it hears every stop and each new picture.
        run->world().Install<AudioWorld>().SetBackend(std::make_shared<RecordingMixer>());
        const auto start = std::chrono::steady_clock::now();
        const bool left = run->Execute("load Main", "bench", 3);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!left) {
            state.SkipWithError("the menu did not load");
            return;
        }
    }
}

}  // namespace
}  // namespace vl

namespace {
// Reports each count's figure, and for 100 and 1,000 the goals next to them.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> out = runs;
        for (Run& r : out) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const double ms = r.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_name.function_name == "HeadlessFrame" && r.counters.count("library_us")) {
                r.counters["vs_library"] = ms * 1e3 / r.counters["library_us"].value;
                r.counters["realtime_x"] = 1000.0 / 60 / ms;
            }
            if (r.run_name.function_name == "LeaveLevel" && !r.run_name.args.empty()) {
                const int n = std::stoi(r.run_name.args);
                if (n == 0) leaveMainMs_ = ms;
                if (n == 1000 && leaveMainMs_ > 0) {
                    r.counters["vs_main"] = ms / leaveMainMs_;
                    r.counters["goal_vs_main"] = 2;
                }
                continue;
            }
            if (r.run_name.function_name != "ChaseFrame" || r.run_name.args.empty()) continue;
            const int n = std::stoi(r.run_name.args);
            vl::msPerFrame[n] = ms;
            if (n == 100) r.counters["goal_ms"] = 16.67 / 10;
            if (n == 1000 && vl::msPerFrame.count(100)) {
                r.counters["vs_100"] = ms / vl::msPerFrame[100];
                r.counters["goal_vs_100"] = 12;
            }
        }
        ConsoleReporter::ReportRuns(out);
    }

private:
    double leaveMainMs_ = 0;
};
}  // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("HeadlessFrame", vl::HeadlessFrame)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("ChaseFrame", vl::ChaseFrame)
        ->Arg(1)
        ->Arg(10)
        ->Arg(100)
        ->Arg(1000)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(1);
    benchmark::RegisterBenchmark("LeaveLevel", vl::LeaveLevel)
        ->Arg(0)
        ->Arg(100)
        ->Arg(1000)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
