/*
 * Registers the component and its one field with the scene registry.
 */
#include "game/util/Test.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeTest(Registry& registry) {
    registry.AddComponent<Test>()
        .Field("value", &Test::value);
}

}  // namespace vl
