#include "game/level/WinTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"
#include "game/services/AdsManager.h"

namespace vl {

VL_COMPONENT(WinTrigger)
    .Field("resultPanelAnimator", &WinTrigger::resultPanelAnimator)
    .Field("adShown", &WinTrigger::adShown);

void WinTrigger::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    if (!adShown) {
        adShown = true;
        AdsManager::ShowInterstitial();
    }
    if (GameManager* level = GameManager::instance.get()) level->OnExitReached();
    if (Animator* panel = resultPanelAnimator.get()) {
        panel->object().SetActive(true);
        panel->SetTrigger("Show");
    }
}

}  // namespace vl
