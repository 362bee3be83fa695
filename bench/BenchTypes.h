#pragma once
// The engine's and the game's scene types, for benchmarks that load the game's scenes.
#include "engine/EngineTypes.h"
#include "engine/scene/Registry.h"
#include "game/GameTypes.h"

namespace vl {

inline const Registry& BenchGameTypes() {
    static Registry types;
    if (!types.FindComponent("GameManager")) {
        RegisterEngineTypes(types);
        RegisterGameTypes(types);
    }
    return types;
}

}  // namespace vl
