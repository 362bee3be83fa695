/*
 * Ties each character row's ads button to a rewarded video whose reward stores the row's unlock
 * flag. OnCreate binds the buttons and then sets their visibility from the stored flags; Unlock
 * writes a flag and repeats that refresh.
 */
#include "game/menus/CharactersAds.h"

#include <string>

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/menus/MenuSupport.h"
#include "game/services/AdsManager.h"

namespace vl {

void DescribeCharactersAds(Registry& registry) {
    registry.AddComponent<CharactersAds>()
        .Field("rows", &CharactersAds::rows, kRequired)
        .Method("BindAdsButtons", &CharactersAds::BindAdsButtons)
        .Method("RefreshAdsButtons", &CharactersAds::RefreshAdsButtons)
        .Method("Unlock", &CharactersAds::Unlock);
}

void CharactersAds::OnCreate() {
    if (!instance) instance = this;
    // Whenever the character list opens and an interstitial is ready, it is shown.
    AdsManager::ShowInterstitial();
    BindAdsButtons();
    RefreshAdsButtons();
}

// Returns 0 when rows is unset, which keeps the loops below from reaching AdsButtonOf, where rows
// is used unchecked.
int CharactersAds::RowCount() const {
    if (!rows) {
        ReportMissing(*this, &object(), "rows is not set");
        return 0;
    }
    return rows->transform().childCount();
}

SceneObject* CharactersAds::AdsButtonOf(int row) const {
    return RequireChild(rows->transform().GetChild(row)->object(), "AdsButton", *this);
}

void CharactersAds::BindAdsButtons() {
    for (int i = 0, n = RowCount(); i < n; ++i) {
        SceneObject* adsButton = AdsButtonOf(i);
        Button* button = adsButton ? RequireButton(*adsButton, *this) : nullptr;
        if (!button) continue;
        // Holds a Ref and checks it at press time, so a press after the list is gone does nothing.
        // The row index is captured by value.
        button->onClick.AddListener([keep = Ref<CharactersAds>(this), i] {
            if (CharactersAds* list = keep.get()) AdsManager::ShowRewarded(*list, CallOn(*list, &CharactersAds::Unlock, i));
        });
    }
}

void CharactersAds::RefreshAdsButtons() {
    // With 8 rows this covers 1 to 6; with two or fewer it covers none.
    for (int i = 1, n = RowCount(); i < n - 1; ++i)
        if (SceneObject* adsButton = AdsButtonOf(i)) adsButton->SetActive(!IsUnlocked(i));
}

bool CharactersAds::IsUnlocked(int row) { return SaveManager::Get(stored::CharacterItem[row]) == 1; }

void CharactersAds::Unlock(int row) {
    SaveManager::Set(stored::CharacterItem[row], 1);
    RefreshAdsButtons();
}

}  // namespace vl
