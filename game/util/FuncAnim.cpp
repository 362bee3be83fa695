#include "game/util/FuncAnim.h"

#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(FuncAnim)
    .Method("SetActiveFalse", &FuncAnim::SetActiveFalse);

void FuncAnim::SetActiveFalse() { object().SetActive(false); }

}  // namespace vl
