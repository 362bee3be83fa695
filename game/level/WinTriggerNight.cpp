/*
 * Delegates the win to EnterExit and uses its result to play the exit's own animation for the
 * player alone.
 */
#include "game/level/WinTriggerNight.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/SceneSupport.h"
#include "game/level/WinTrigger.h"

namespace vl {

void DescribeWinTriggerNight(Registry& registry) {
    // The panel is not marked kRequired here as it is for the day exit; EnterExit skips a null
    // panel and still wins the level.
    registry.AddComponent<WinTriggerNight>()
        .Field("resultPanelAnimator", &WinTriggerNight::resultPanelAnimator)
        .Field("exitAnimator", &WinTriggerNight::exitAnimator)
        .Field("adShown", &WinTriggerNight::adShown)
        .Check(RequireTriggerVolume);
}

void WinTriggerNight::OnTriggerEnter(Collider& other) {
    if (!EnterExit(other, adShown, resultPanelAnimator.get())) return;
    if (Animator* exit = exitAnimator.get()) exit->SetTrigger("Show");
}

}  // namespace vl
