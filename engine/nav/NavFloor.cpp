/*
 * Registers NavFloor, a component without fields, so no fields are described.
 */
#include "engine/nav/NavFloor.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeNavFloor(Registry& registry) {
    registry.AddComponent<NavFloor>();
}

}  // namespace vl
