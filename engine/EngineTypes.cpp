/*
 * Expands the three type lists into one Describe call per type, in list order, on the given
 * registry.
 */
#include "engine/EngineTypes.h"

#include "engine/scene/Registry.h"

namespace vl {

void RegisterEngineTypes(Registry& registry) {
#define VL_DESCRIBE(Type) Describe##Type(registry);
    VL_ENGINE_SCENE_TYPES(VL_DESCRIBE)
    VL_ENGINE_PHYSICS_TYPES(VL_DESCRIBE)
    VL_ENGINE_NAV_TYPES(VL_DESCRIBE)
#undef VL_DESCRIBE
}

}  // namespace vl
