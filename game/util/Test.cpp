#include "game/util/Test.h"

#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(Test)
    .Field("value", &Test::value);

}  // namespace vl
