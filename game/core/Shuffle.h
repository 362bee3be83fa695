#pragma once
// The level's shuffle: for every index i, draw j from the whole list (not only
// i..count-1) and swap when j differs. It is not a uniform permutation, but it is
// the one the levels are tuned with, and it is reproducible from the world's seed.
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace vl {

template <class T>
void ShuffleWholeRange(std::vector<T>& items, Random& random) {
    const int count = static_cast<int>(items.size());
    for (int i = 0; i < count; ++i) {
        const int j = random.RandomInt(0, count);
        if (j != i) std::swap(items[i], items[j]);
    }
}

}  // namespace vl
