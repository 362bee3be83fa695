/*
 * Expands the type list twice: first to declare each type's Describe function, then to call them
 * in list order.
 */
#include "game/GameTypes.h"

#include "engine/scene/Registry.h"

namespace vl {

#define VL_DECLARE_GAME_TYPE(Type) void Describe##Type(Registry& registry);
VL_GAME_TYPES(VL_DECLARE_GAME_TYPE)
#undef VL_DECLARE_GAME_TYPE

void RegisterGameTypes(Registry& registry) {
#define VL_DESCRIBE(Type) Describe##Type(registry);
    VL_GAME_TYPES(VL_DESCRIBE)
#undef VL_DESCRIBE
}

}  // namespace vl
