/*
 * Registers the component without exposing its index as a field.
 */
#include "game/menus/SaveSceneIndex.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeSaveSceneIndex(Registry& registry) {
    registry.AddComponent<SaveSceneIndex>();
}

}  // namespace vl
