// Frame-step dispatch and scene loading. Figures only; nothing is asserted.
//
//   FrameStepDispatch    one world frame with 10,000 enabled components that have a
//                        frame step: per_component is the time per component per frame
//   PlainVirtualCall     the same components called through a plain vector of
//                        pointers, the floor the dispatch is measured against
//   CheckScene1000       reading and rehearsing a 1,000-object scene file
//   LoadScene1000        a whole single-mode load of it (check, build, creation and
//                        start steps, destroying the previous copy)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"

namespace vl {
namespace {

constexpr int kComponents = 10'000;
constexpr int kSceneObjects = 1'000;

struct Ticker : Component {
    int ticks = 0;
    void OnFrame() override { ++ticks; }
};

struct Crate : Component {
    float weight = 1;
    Vec3 extent{1, 1, 1};
    std::string label;
    Ref<SceneObject> neighbour;
    void OnFrame() override {}
};

void DescribeCrate(Registry& registry) {
    registry.AddComponent<Crate>()
        .Field("weight", &Crate::weight)
        .Field("extent", &Crate::extent)
        .Field("label", &Crate::label)
        .Field("neighbour", &Crate::neighbour);
}

// The bench scene names only crates.
const Registry& BenchTypes() {
    static Registry types;
    if (!types.FindComponent("Crate")) DescribeCrate(types);
    return types;
}

void Quiet() { log::SetSink({}); }

std::string Numbered(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

void PerComponent(benchmark::State& state, int n) {
    state.counters["per_component"] =
        benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FrameStepDispatch(benchmark::State& state) {
    World world;
    for (int i = 0; i < kComponents; ++i) world.CreateObject(Numbered("T", i)).AddComponent<Ticker>();
    world.RunFrame(1.0f / 60);  // start steps
    for (auto _ : state) world.RunFrame(1.0f / 60);
    PerComponent(state, kComponents);
}
BENCHMARK(FrameStepDispatch);

void PlainVirtualCall(benchmark::State& state) {
    World world;
    std::vector<Component*> items;
    for (int i = 0; i < kComponents; ++i) items.push_back(world.CreateObject(Numbered("T", i)).AddComponent<Ticker>());
    for (auto _ : state) {
        for (Component* c : items) c->OnFrame();
        benchmark::ClobberMemory();
    }
    PerComponent(state, kComponents);
}
BENCHMARK(PlainVirtualCall);

// Ten rooms of a hundred crates, each crate pointing at the one before it.
std::string SceneOf1000() {
    std::string s = "{\"objects\": [";
    const int rooms = 10, per = kSceneObjects / rooms - 1;
    for (int r = 0; r < rooms; ++r) {
        std::string room = "Room" + std::to_string(r);
        s += (r ? ", " : "") + std::string("{\"name\": \"") + room + "\", \"children\": [";
        for (int i = 0; i < per; ++i) {
            s += std::string(i ? ", " : "") + "{\"name\": \"C" + std::to_string(i) + "\", \"position\": [" +
                 std::to_string(i) + ", 0, 1], \"rotation\": [0, 90, 0], \"components\": [{\"type\": \"Crate\", " +
                 "\"weight\": 2.5, \"extent\": [1, 2, 1], \"label\": \"crate\", \"neighbour\": " +
                 (i ? "\"/" + room + "/C" + std::to_string(i - 1) + "\"" : "null") + "}]}";
        }
        s += "]}";
    }
    return s + "]}";
}

void CheckScene1000(benchmark::State& state) {
    Quiet();
    FileSceneLoader loader(BenchTypes(), "/nonexistent");
    loader.SetSceneText("Bench", SceneOf1000());
    std::string error;
    for (auto _ : state)
        if (!loader.Check("Bench", error)) state.SkipWithError(error.c_str());
    state.SetItemsProcessed(state.iterations() * kSceneObjects);
}
BENCHMARK(CheckScene1000)->Unit(benchmark::kMillisecond);

void LoadScene1000(benchmark::State& state) {
    Quiet();
    World world;
    world.SetRegistry(&BenchTypes());
    auto loader = std::make_shared<FileSceneLoader>(BenchTypes(), "/nonexistent");
    loader->SetSceneText("Bench", SceneOf1000());
    world.SetSceneLoader(loader);
    for (auto _ : state)
        if (!world.LoadSceneNow("Bench")) state.SkipWithError("the bench scene did not load");
    state.SetItemsProcessed(state.iterations() * kSceneObjects);
}
BENCHMARK(LoadScene1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vl
