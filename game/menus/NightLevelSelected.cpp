/*
 * Keeps the chosen night level and its two counts both in memory and in the store: creation reads
 * them, and each setter updates both sides. Locking and unlocking come from LockedLevelList.
 */
#include "game/menus/NightLevelSelected.h"

#include "engine/scene/Registry.h"
#include "game/core/SaveManager.h"

namespace vl {

void DescribeNightLevelSelected(Registry& registry) {
    registry.AddComponent<NightLevelSelected>()
        .Field("levels", &NightLevelSelected::levels)
        .Method("RefreshLevels", &NightLevelSelected::RefreshLevels)
        .Method<int>("Unlock", &NightLevelSelected::Unlock);
}

void NightLevelSelected::SetSafesCount(int value) {
    safesCount = value;
    SaveManager::Set(stored::SafesCount, value);
}

void NightLevelSelected::SetSecurityCount(int value) {
    securityCount = value;
    SaveManager::Set(stored::SecurityCount, value);
}

void NightLevelSelected::SetSelectedLevel(int value) {
    selectedLevel = value;
    SaveManager::Set(stored::NightLvlOpen, value);
}

void NightLevelSelected::OnCreate() {
    BindOverlaysAndRefresh();
    // Assigned directly rather than through the setters, so merely opening the menu writes nothing
    // back to the store.
    safesCount = SaveManager::Get(stored::SafesCount);
    securityCount = SaveManager::Get(stored::SecurityCount);
    selectedLevel = SaveManager::Get(stored::NightLvlOpen);
}

}  // namespace vl
