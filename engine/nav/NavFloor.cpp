#include "engine/nav/NavFloor.h"

#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(NavFloor);

}  // namespace vl
