#pragma once
// The day campaign's level list. Entry 0 is always playable; entry i from 1 on
// opens once "level" + its level number holds 1 (the level was won, or its lock
// overlay's rewarded video was watched).
#include "game/menus/DayLevelButton.h"
#include "game/menus/LockedLevelList.h"

namespace vl {

class DayLevelSelected : public LockedLevelList<DayLevelButton> {
public:
    DayLevelSelected() : LockedLevelList(stored::DayLevelPassed) {}

    // Remembered at creation; written back only through the setters.
    int booksCount = 1;
    int safesCount = 1;
    int selectedLevel = 1;

    int BooksCount() const { return booksCount; }
    void SetBooksCount(int value);  // also writes "BooksCount"
    int SelectedLevel() const { return selectedLevel; }
    void SetSelectedLevel(int value);  // also writes "level"

    void OnCreate() override;
};

}  // namespace vl
