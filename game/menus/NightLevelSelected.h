#pragma once
// The night campaign's level list. Entry 0 is always playable; entry i from 1 on
// opens once "NightLevel" + its level number holds 1, which only its lock
// overlay's rewarded video writes.
#include "game/menus/LockedLevelList.h"
#include "game/menus/NightLevelButton.h"

namespace vl {

class NightLevelSelected : public LockedLevelList<NightLevelButton> {
public:
    NightLevelSelected() : LockedLevelList(stored::NightLevelPassed) {}

    // Remembered at creation; written back only through the setters.
    int safesCount = 1;
    int securityCount = 1;
    int selectedLevel = 1;

    int SafesCount() const { return safesCount; }
    void SetSafesCount(int value);  // also writes "SafesCount"
    int SecurityCount() const { return securityCount; }
    void SetSecurityCount(int value);  // also writes "SecurityCount"
    int SelectedLevel() const { return selectedLevel; }
    void SetSelectedLevel(int value);  // also writes "NightLvlOpen"

    void OnCreate() override;
};

}  // namespace vl
