#include "game/services/AdsManager.h"

namespace vl {

// Wired to the ad provider as the provider and the panel widgets land.
void AdsManager::ShowInterstitial() {}
void AdsManager::ShowRewarded(Action) {}
void AdsManager::ShowRewarded(const Object&, Action) {}
void AdsManager::ShowQuestionPanel(Action, Action, Action, bool) {}
void AdsManager::HideQuestionPanel() {}
void AdsManager::ShowPanel(Animator&) {}

}  // namespace vl
