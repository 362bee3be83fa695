// The pictures of procedural textures, made on the CPU when a level first draws them (each
// level has up to a dozen, all in its first frame). Figures only; nothing is asserted.
//
//   GeneratePattern/P   one 256 x 256 repeat of pattern P (1 Noise, 2 Stripes, 3 Checker,
//                       4 Planks, 5 Tiles), as the renderer asks for it
#include <benchmark/benchmark.h>

#include "engine/render/TextureGen.h"

namespace vl {
namespace {

void GeneratePattern(benchmark::State& state) {
    ProceduralTexture t;
    t.pattern = static_cast<TexturePattern>(state.range(0));
    t.colorA = {0.35f, 0.24f, 0.13f, 1};
    t.colorB = {0.07f, 0.04f, 0.02f, 1};
    t.seed = 12;
    for (auto _ : state) benchmark::DoNotOptimize(GeneratePattern(t, 256));
}
BENCHMARK(GeneratePattern)->DenseRange(1, 5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vl
