/*
 * Runs the exit sequence shared by the day and night exits: ad request, win, then panel. The
 * caller owns the adShown flag and passes it by reference, so each exit keeps its own record.
 */
#include "game/level/WinTrigger.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"
#include "game/core/SceneSupport.h"
#include "game/services/AdsManager.h"

namespace vl {

void DescribeWinTrigger(Registry& registry) {
    registry.AddComponent<WinTrigger>()
        .Field("resultPanelAnimator", &WinTrigger::resultPanelAnimator, kRequired)
        .Field("adShown", &WinTrigger::adShown)
        .Triggers(&WinTrigger::resultPanelAnimator, {"Show"})
        .Check(RequireTriggerVolume);
}

bool EnterExit(Collider& other, bool& adShown, Animator* resultPanel) {
    if (!other.object().CompareTag("Player")) return false;
    if (!adShown) {
        adShown = true;
        AdsManager::ShowInterstitial();
    }
    // Not guarded by adShown, so walking in again reports the exit again.
    if (GameManager* level = GameManager::instance.get()) level->OnExitReached();
    if (resultPanel) {
        // The panel's object is activated first, so "Show" is set on an animator whose object is
        // already on.
        resultPanel->object().SetActive(true);
        resultPanel->SetTrigger("Show");
    }
    return true;
}

void WinTrigger::OnTriggerEnter(Collider& other) { EnterExit(other, adShown, resultPanelAnimator.get()); }

}  // namespace vl
