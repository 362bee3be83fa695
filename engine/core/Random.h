#pragma once
// The one seeded random source of a world, so a run is reproducible from its seed and inputs.
#include <cstdint>
#include <random>

namespace vl {

class Random {
public:
    explicit Random(uint32_t seed = 1) { Seed(seed); }
    void Seed(uint32_t seed) {
        engine_.seed(seed);
        seed_ = seed;
    }
    uint32_t seed() const { return seed_; }
    // Uniform in [lo, hiExclusive); lo when the range is empty.
    int RandomInt(int lo, int hiExclusive);
    // Uniform in [lo, hi].
    float Range(float lo, float hi);
    float Value01() { return Range(0, 1); }

private:
    std::mt19937 engine_;
    uint32_t seed_ = 1;
};

}  // namespace vl
