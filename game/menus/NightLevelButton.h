#pragma once
// One entry of the night list: pressing it stores the level's parameters and starts "NightScene".
#include "engine/core/Engine.h"

namespace vl {

class Button;
class NightLevelSelected;

class NightLevelButton : public Component {
public:
    // Scene settings.
    Ref<NightLevelSelected> levelSelected;  // the list this entry belongs to
    int levelNumber = 1;                    // N: names the flag "NightLevel" + N, stored in "NightLvlOpen"
    int safesCount = 1;
    int securityCount = 1;

    // Run-time state.
    Ref<Button> button;  // the button on this entry, found at creation

    void OnCreate() override;

    void LoadLevel();
};

}  // namespace vl
