/*
 * Registers SetActiveFalse by name so that animation events can reach it on this component.
 */
#include "game/util/FuncAnim.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeFuncAnim(Registry& registry) {
    registry.AddComponent<FuncAnim>()
        .Method("SetActiveFalse", &FuncAnim::SetActiveFalse);
}

void FuncAnim::SetActiveFalse() { object().SetActive(false); }

}  // namespace vl
