// Rendering costs of the desktop host. The window benchmarks need an X display:
//   xvfb-run -a -s "-screen 0 1280x720x24" build/bench/bench/render_bench
// Without one they are skipped; the CPU-side ones (static batches, text layout) always run.
// The bare clear-and-swap loop is the floor that the scene's frame time is read against.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/client/Gl.h"
#include "app/client/GlUtil.h"
#include "app/client/GlyphAtlas.h"
#include "app/client/SceneRenderer.h"
#include "app/client/UiRenderer.h"
#include "app/desktop/DemoScene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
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
    double drawCalls = 0;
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
    }
    state.counters["draw_calls"] = benchmark::Counter(drawCalls, benchmark::Counter::kAvgIterations);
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
