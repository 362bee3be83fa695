#pragma once
// A fingerprint of a world's state, to prove that a replayed run ends where the
// recorded one did: every object's path and active flag, its world position
// (rounded to 0.001) and rotation (rounded to 0.0001 per quaternion component),
// and every key of the store with its type and value (floats rounded to 0.0001).
#include <cstdint>
#include <string>

namespace vl {

class World;

uint64_t StateHash(World& world);
// 16 hex digits.
std::string HashText(uint64_t hash);

}  // namespace vl
