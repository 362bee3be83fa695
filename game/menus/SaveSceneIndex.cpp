#include "game/menus/SaveSceneIndex.h"

#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(SaveSceneIndex);

}  // namespace vl
