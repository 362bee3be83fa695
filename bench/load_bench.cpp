// What loading a scene of the build list costs, as the game does it: a
// single-mode load from the running scene (the old one destroyed, the new one
// checked, built, its navigation mesh baked, its creation and start steps run).
//
//   Load/<scene>        a load of a scene the run has loaded before (coming back
//                       to the menu, playing a level again); goal_ms is the goal
//   FirstLoad/<scene>   the first load in a run, into an empty world: nothing
//                       checked or synthesised yet (a fresh install); the clips
//                       are rendered on a worker after it, so goal_ms holds here too
//   FirstLoadHeard/<s>  the same until the last of its clips is rendered and can
//                       be heard (the worker's share, which the load no longer waits for)
//   FirstLoadKept/<s>   the same in a later run that finds its clips kept on disk
//   RawRecast/Game      plain Recast baking the very boxes "Game" bakes; Load/Game
//                       prints vs_raw_recast, its time over this, next to the goal
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "RawRecast.h"
#include "bench/BenchTypes.h"
#include "engine/audio/ClipCache.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/SceneFile.h"
#include "harness/Scenario.h"

namespace vl {
namespace {

constexpr double kGoalMs = 50;
constexpr double kGoalVsRaw = 1.5;

std::map<std::string, double> figures;  // "Load/Game", "RawRecast/Game" -> ms

std::vector<std::string> BuildList() { return FileSceneLoader(BenchGameTypes()).BuildList(); }

struct LoadRun {
    std::ostringstream sink;
    std::unique_ptr<ScenarioRun> run;
    LoadRun() {
        ScenarioOptions options;
        options.out = &sink;
        options.types = &BenchGameTypes();
        run = std::make_unique<ScenarioRun>(options);
    }
    // Through the scenario command, as tests load scenes.
    bool Load(const std::string& scene) { return run->Execute("load \"" + scene + "\"", "bench", 1); }
};

void Load(benchmark::State& state, const std::string& scene) {
    log::SetSink({});
    LoadRun r;
    // The menu first: it brings what survives scene loads (the ad provider).
    if (!r.Load("Main") || !r.Load(scene)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        r.Load(scene == "Main" ? "Location1" : "Main");  // so each timed load replaces another scene
        state.ResumeTiming();
        r.Load(scene);
    }
}

// Times loads of the scene into a fresh runner with no clip kept in memory; making and
// dropping the runner stays out of the figure.
void TimeFreshLoads(benchmark::State& state, const std::string& scene, bool untilHeard = false) {
    for (auto _ : state) {
        state.PauseTiming();
        WaitForClipRenders();  // the previous load's, so they neither count nor compete
        ClearAudioClipCache();
        auto r = std::make_unique<LoadRun>();
        state.ResumeTiming();
        if (!r->Load(scene)) state.SkipWithError("the scene did not load");
        if (untilHeard) WaitForClipRenders();
        state.PauseTiming();
        r.reset();
        state.ResumeTiming();
    }
}

void FirstLoad(benchmark::State& state, const std::string& scene) {
    log::SetSink({});
    TimeFreshLoads(state, scene);
}

void FirstLoadHeard(benchmark::State& state, const std::string& scene) {
    log::SetSink({});
    TimeFreshLoads(state, scene, true);
}

// The first load of a later run: the clips were kept on disk by an earlier one
// (in a folder of this benchmark's own, removed afterwards).
void FirstLoadKept(benchmark::State& state, const std::string& scene) {
    log::SetSink({});
    std::string pattern = (std::filesystem::temp_directory_path() / "vl-load-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no folder for the clips");
        return;
    }
    SetAudioClipCacheDir(pattern);
    LoadRun().Load(scene);  // the earlier run
    WaitForClipRenders();   // which kept its clips by the time it ended
    TimeFreshLoads(state, scene);
    SetAudioClipCacheDir({});
    ClearAudioClipCache();
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}

void RawRecast(benchmark::State& state, const std::string& scene) {
    log::SetSink({});
    LoadRun r;
    if (!r.Load(scene)) {
        state.SkipWithError("the scene did not load");
        return;
    }
    NavWorld& nav = r.run->world().Get<NavWorld>();
    const NavSurface* surface = r.run->world().FindFirst<NavSurface>();
    if (!surface) {
        state.SkipWithError("the scene has no NavSurface");
        return;
    }
    const bench::RawGeometry g = bench::Triangles(nav.CollectBoxes());
    const NavBakeSettings settings = surface->settings();
    int polys = 0;
    for (auto _ : state) benchmark::DoNotOptimize(polys = bench::RawRecastBake(g, settings));
    state.counters["polygons"] = polys;
}

// Each figure next to its goal.
class GoalReporter : public benchmark::ConsoleReporter {
public:
    using Run = benchmark::BenchmarkReporter::Run;
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> out = runs;
        for (Run& r : out) {
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.run_name.function_name;
            const double ms = r.GetAdjustedRealTime() * 1e3 / benchmark::GetTimeUnitMultiplier(r.time_unit);
            figures[name] = ms;
            if (name.rfind("Load/", 0) == 0 || name.rfind("FirstLoad/", 0) == 0) r.counters["goal_ms"] = kGoalMs;
            if (name == "Load/Game" && figures.count("RawRecast/Game")) {
                r.counters["vs_raw_recast"] = ms / figures["RawRecast/Game"];
                r.counters["goal_vs_raw"] = kGoalVsRaw;
            }
        }
        ConsoleReporter::ReportRuns(out);
    }
};

}  // namespace
}  // namespace vl

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("RawRecast/Game", vl::RawRecast, std::string("Game"))->Unit(benchmark::kMillisecond);
    for (const std::string& scene : vl::BuildList())
        benchmark::RegisterBenchmark(("Load/" + scene).c_str(), vl::Load, scene)->Unit(benchmark::kMillisecond);
    for (const std::string& scene : vl::BuildList())
        benchmark::RegisterBenchmark(("FirstLoad/" + scene).c_str(), vl::FirstLoad, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    for (const std::string& scene : vl::BuildList())
        benchmark::RegisterBenchmark(("FirstLoadHeard/" + scene).c_str(), vl::FirstLoadHeard, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    for (const std::string& scene : vl::BuildList())
        benchmark::RegisterBenchmark(("FirstLoadKept/" + scene).c_str(), vl::FirstLoadKept, scene)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    vl::GoalReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
