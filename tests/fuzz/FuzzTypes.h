#pragma once
// The engine's types the fuzz build compiles: scene files, UI, audio, animation,
// rendering and the collision queries (no navigation).
#include "engine/EngineTypes.h"
#include "engine/scene/Registry.h"

namespace vl {

inline Registry& FuzzTypes() {
    static Registry types;
    if (!types.FindComponent("Animator")) {
#define VL_FUZZ_DESCRIBE(Type) Describe##Type(types);
        VL_ENGINE_SCENE_TYPES(VL_FUZZ_DESCRIBE)
        VL_ENGINE_PHYSICS_TYPES(VL_FUZZ_DESCRIBE)
#undef VL_FUZZ_DESCRIBE
    }
    return types;
}

}  // namespace vl
