#pragma once
// Where a level stands: being played, won at the exit, or waiting for a revive
// after a catch. Stored as a 32-bit integer.
#include <cstdint>

namespace vl {

enum class LevelState : std::int32_t {
    Playing = 0,  // initial value
    Won = 1,      // the player reached the exit
    Caught = 2,   // an enemy caught the player; the level waits for a revive
};

}  // namespace vl
