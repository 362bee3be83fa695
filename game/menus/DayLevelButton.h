#pragma once
// One entry of the day list: pressing it stores the level's parameters and starts "Game".
#include "engine/core/Engine.h"

namespace vl {

class Button;
class DayLevelSelected;

class DayLevelButton : public Component {
public:
    // Scene settings.
    Ref<DayLevelSelected> levelSelected;  // the list this entry belongs to
    int levelNumber = 1;                  // N: names the flag "level" + N, stored in "levelOpen"
    int booksCount = 1;                   // books the level asks for

    // Run-time state.
    Ref<Button> button;  // the button on this entry, found at creation

    void OnCreate() override;

    void LoadLevel();
};

}  // namespace vl
