#include "game/level/WinTriggerNight.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(WinTriggerNight)
    .Field("resultPanelAnimator", &WinTriggerNight::resultPanelAnimator)
    .Field("exitAnimator", &WinTriggerNight::exitAnimator)
    .Field("adShown", &WinTriggerNight::adShown);

// A night level has no end yet: the player is recognised and nothing follows.
void WinTriggerNight::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
}

}  // namespace vl
