// Rendering costs of the desktop host. The window benchmarks need an X display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench/render_bench
// Without one they are skipped; the CPU-side ones (static batches, text layout) always run.
// The bare clear-and-swap loop is the floor that the scene's frame time is read against.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/client/Gl.h"
#include "app/client/GlUtil.h"
#include "app/client/GlyphAtlas.h"
#include "app/client/SceneRenderer.h"
#include "app/client/UiRenderer.h"
#include "app/desktop/DemoScene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Occlusion.h"
#include "engine/render/RenderScene.h"
#include "engine/render/StaticBatch.h"

namespace {

using namespace vl;  // the GL entry points live in vl

constexpr int kWidth = 1280, kHeight = 720;

// One window and ES 3.0 context for the whole program; null when there is no display.
SDL_Window* BenchWindow() {
    static SDL_Window* window = []() -> SDL_Window* {
        if (!std::getenv("DISPLAY") || SDL_Init(SDL_INIT_VIDEO) != 0) return nullptr;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* w = SDL_CreateWindow("render_bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (!w || !SDL_GL_CreateContext(w) || !vl::LoadGl(&SDL_GL_GetProcAddress, nullptr)) return nullptr;
        SDL_GL_SetSwapInterval(0);
        return w;
    }();
    return window;
}

void BM_ClearAndSwap(benchmark::State& state) {
    SDL_Window* w = BenchWindow();
    if (!w) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    for (auto _ : state) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(w);
        glFinish();
    }
}
BENCHMARK(BM_ClearAndSwap)->Unit(benchmark::kMillisecond);

// The demo corridor with its HUD: world frame, 3D scene, UI, swap.
void BM_DemoCorridorFrame(benchmark::State& state) {
    SDL_Window* w = BenchWindow();
    if (!w) {
        state.SkipWithError("no display: run under xvfb-run -a");
        return;
    }
    vl::log::SetSink({});
    vl::World world;
    world.input().SetScreenSize({kWidth, kHeight});
    vl::SceneRenderer scene;
    vl::UiRenderer ui;
    if (!scene.Init() || !ui.Init()) {
        state.SkipWithError("shaders do not build");
        return;
    }
    vl::BuildDemoScene(world);
    double drawCalls = 0, hidden = 0;
    for (auto _ : state) {
        world.RunFrame(1.0f / 60.0f, [&] {
            vl::FrameStats().Reset();
            scene.Render(world, kWidth, kHeight);
            ui.Begin(kWidth, kHeight, 1);
            ui.DrawWorldUi(world, scene);
            ui.End();
        });
        SDL_GL_SwapWindow(w);
        glFinish();
        drawCalls += vl::FrameStats().drawCalls;
        hidden += scene.hiddenDraws();
    }
    state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
    state.counters["hidden_draws"] = benchmark::Counter(hidden, benchmark::Counter::kAvgIterations);
    state.counters["static_batches"] = scene.staticBatchCount();
}
BENCHMARK(BM_DemoCorridorFrame)->Unit(benchmark::kMillisecond);

// Merging a level of N static boxes in four materials (what a scene load or a moved static costs).
void BM_StaticBatchBuild(benchmark::State& state) {
    vl::World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        vl::SceneObject& o = world.CreateObject("Box");
        o.transform().SetPosition({static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
        o.AddComponent<vl::MeshRenderer>([i](vl::MeshRenderer& r) {
            r.isStatic = true;
            r.material.texture.pattern = static_cast<vl::TexturePattern>(1 + i % 4);
        });
    }
    const auto& meshes = world.Install<vl::RenderScene>().meshes();
    for (auto _ : state) benchmark::DoNotOptimize(vl::BuildStaticBatches(meshes));
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StaticBatchBuild)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The depth picture of what hides what, from a level of N rooms (four walls, floor and ceiling
// each) on a grid around the eye, and a box tested behind each room.
void BM_OcclusionMap(benchmark::State& state) {
    const int rooms = static_cast<int>(state.range(0));
    const vl::Mat4 viewProjection = vl::Mat4::Perspective(60, 16.0f / 9.0f, 0.1f, 100) * vl::Mat4::View({0, 1.6f, 0}, vl::Quat::Identity());
    std::vector<vl::Mat4> boxes;
    std::vector<vl::Bounds> behind;
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(rooms))));
    for (int i = 0; i < rooms; ++i) {
        const vl::Vec3 c{static_cast<float>(i % side - side / 2) * 8, 0, static_cast<float>(i / side) * 8 + 2};
        const vl::Vec3 walls[6][2] = {{{-4, 1.5f, 0}, {0.2f, 3, 8}}, {{4, 1.5f, 0}, {0.2f, 3, 8}}, {{0, 1.5f, -4}, {8, 3, 0.2f}}, {{0, 1.5f, 4}, {8, 3, 0.2f}}, {{0, -0.1f, 0}, {8, 0.2f, 8}}, {{0, 3.1f, 0}, {8, 0.2f, 8}}};
        for (const auto& [at, size] : walls) boxes.push_back(vl::Mat4::TRS(c + at, vl::Quat::Identity(), size));
        behind.push_back({c + vl::Vec3{-1, 0, 5}, c + vl::Vec3{1, 2, 6}});
    }
    vl::OcclusionMap map;
    int hidden = 0;
    for (auto _ : state) {
        map.Begin(viewProjection, 160, 90);
        for (const vl::Mat4& b : boxes) map.AddBox(b, {0, 1.6f, 0});
        hidden = 0;
        for (const vl::Bounds& b : behind) hidden += map.Hidden(b) ? 1 : 0;
        benchmark::DoNotOptimize(hidden);
    }
    state.counters["hidden"] = hidden;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(boxes.size()));
}
BENCHMARK(BM_OcclusionMap)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// Laying out a paragraph of Russian text (the glyphs are baked before timing).
void BM_TextLayout(benchmark::State& state) {
    static vl::GlyphAtlas atlas;
    static const bool loaded = atlas.Load(VL_FONT_FILE, "");
    if (!loaded) {
        state.SkipWithError("font missing");
        return;
    }
    const std::string text =
        "Дверь заперта. Найди ключ в тёмном коридоре и не смотри на него слишком долго — он заметит.";
    vl::LayoutText(atlas, text, {{0, 0}, {600, 400}}, 36, vl::TextAlignment::UpperLeft, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(vl::LayoutText(atlas, text, {{0, 0}, {600, 400}}, 36, vl::TextAlignment::UpperLeft, false));
}
BENCHMARK(BM_TextLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
