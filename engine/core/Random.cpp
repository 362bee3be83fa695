#include "engine/core/Random.h"

namespace vl {

int Random::RandomInt(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    uint64_t range = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
    // Rejection sampling keeps the draw uniform and independent of the library.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % range);
    uint64_t v;
    do v = engine_();
    while (v >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(v % range));
}

float Random::Range(float lo, float hi) {
    float t = static_cast<float>(engine_() >> 8) / static_cast<float>(1u << 24);
    return lo + (hi - lo) * t;
}

}  // namespace vl
