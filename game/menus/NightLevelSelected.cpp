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
    WriteStoredInt("SafesCount", value);
}

void NightLevelSelected::SetSecurityCount(int value) {
    securityCount = value;
    WriteStoredInt("SecurityCount", value);
}

void NightLevelSelected::SetSelectedLevel(int value) {
    selectedLevel = value;
    WriteStoredInt("NightLvlOpen", value);
}

void NightLevelSelected::OnCreate() {
    BindOverlaysAndRefresh();
    safesCount = SaveManager::GetValue("SafesCount", 1);
    securityCount = SaveManager::GetValue("SecurityCount", 1);
    selectedLevel = SaveManager::GetValue("NightLvlOpen", 1);
}

}  // namespace vl
