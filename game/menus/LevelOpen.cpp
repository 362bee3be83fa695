/*
 * A press on the overlay's button asks for a rewarded video, and the reward callback runs Unlock,
 * which stores the entry's key and has the list above read the store again. The overlay is hidden
 * by that refresh rather than by this component.
 */
#include "game/menus/LevelOpen.h"

#include <string>

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/menus/Levels.h"
#include "game/menus/MenuSupport.h"
#include "game/menus/SelectLevelControl.h"
#include "game/services/AdsManager.h"

namespace vl {

void DescribeLevelOpen(Registry& registry) {
    registry.AddComponent<LevelOpen>()
        .Method("RequestUnlock", &LevelOpen::RequestUnlock)
        .Method("Unlock", &LevelOpen::Unlock)
        .Needs<Button>();
}

void LevelOpen::OnCreate() {
    // Added to whatever the button already does.
    if (Button* button = RequireButton(object(), *this))
        button->onClick.AddListener(CallOn(*this, &LevelOpen::RequestUnlock));
}

void LevelOpen::RequestUnlock() {
    AdsManager::ShowRewarded(*this, [this] { Unlock(); });
}

void LevelOpen::Unlock() {
    auto* control = GetComponentInParent<SelectLevelControl>();
    if (!control) {
        ReportMissing(*this, &object(), "no SelectLevelControl on it or above it");
        return;
    }
    // Stored before the refresh, because RefreshLevels decides by looking the key up; levelIndex 3
    // writes "ProductCap" + 3.
    SaveManager::Set(stored::ProductCap[control->levelIndex], 1);
    if (Levels* list = GetComponentInParent<Levels>()) list->RefreshLevels();
    else ReportMissing(*this, &object(), "no Levels on it or above it");
}

}  // namespace vl
