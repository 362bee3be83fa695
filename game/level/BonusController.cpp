/*
 * Makes BonusController known to the registry, binding its settings and its level start hook to
 * string names. The strings are separate literals, so renaming a member does not rename its entry.
 */
#include "game/level/BonusController.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"

namespace vl {

void DescribeBonusController(Registry& registry) {
    registry.AddComponent<BonusController>()
        .Field("bonusText", &BonusController::bonusText)
        .Field("bonusPanel", &BonusController::bonusPanel)
        .Field("bonusIcon", &BonusController::bonusIcon)
        .Field("bonusButton", &BonusController::bonusButton)
        .Field("bonusCount", &BonusController::bonusCount)
        .Method("OnLevelStart", &BonusController::OnLevelStart);
}

}  // namespace vl
