// What the key-value store costs the game: a durable SetInt on the SQLite file (one synced
// commit) and GetInt hits, which never touch the file.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;

class BenchDir {
public:
    BenchDir() {
        std::random_device random;
        path_ = fs::temp_directory_path() / ("vl_store_bench_" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(path_);
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "progress.db"; }

private:
    fs::path path_;
};

// A store the size of a real save: the level, night-level and character keys.
void FillLikeASave(vl::KeyValueStore& store) {
    for (int i = 0; i < 30; ++i) {
        store.SetInt("level" + std::to_string(i), 1);
        store.SetInt("NightLevel" + std::to_string(i), 1);
        store.SetInt("CharacterItem" + std::to_string(i), 0);
    }
    store.SetFloat("CameraSensa", 0.8f);
    store.SetInt("levelOpen", 7);
}

void BM_SqliteSetInt(benchmark::State& state) {
    BenchDir dir;
    auto store = vl::SqliteStore::Open(dir.File());
    FillLikeASave(*store);
    std::int32_t value = 0;
    for (auto _ : state) store->SetInt("levelOpen", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

template <typename MakeStore>
void GetIntHit(benchmark::State& state, MakeStore make) {
    BenchDir dir;
    auto store = make(dir);
    FillLikeASave(*store);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("levelOpen", 1));
    state.SetItemsProcessed(state.iterations());
}

void BM_SqliteGetIntHit(benchmark::State& state) {
    GetIntHit(state, [](const BenchDir& dir) { return vl::SqliteStore::Open(dir.File()); });
}
BENCHMARK(BM_SqliteGetIntHit);

void BM_MemoryGetIntHit(benchmark::State& state) {
    GetIntHit(state, [](const BenchDir&) { return std::make_unique<vl::MemoryStore>(); });
}
BENCHMARK(BM_MemoryGetIntHit);

}  // namespace
