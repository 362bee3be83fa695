/*
 * Keeps the day campaign's selection in memory and in the save. OnCreate reads the stored values,
 * and the setters change a value and write it through.
 */
#include "game/menus/DayLevelSelected.h"

#include "engine/scene/Registry.h"
#include "game/core/SaveManager.h"

namespace vl {

void DescribeDayLevelSelected(Registry& registry) {
    registry.AddComponent<DayLevelSelected>()
        .Field("levels", &DayLevelSelected::levels)
        .Method("RefreshLevels", &DayLevelSelected::RefreshLevels)
        .Method<int>("Unlock", &DayLevelSelected::Unlock);
}

void DayLevelSelected::SetBooksCount(int value) {
    booksCount = value;
    SaveManager::Set(stored::BooksCount, value, WriteSwitch::Ignored);
}

void DayLevelSelected::SetSelectedLevel(int value) {
    selectedLevel = value;
    // Writes a different key from the LevelOpen that OnCreate reads; DayLevelButton stores
    // LevelOpen itself before calling this.
    SaveManager::Set(stored::DayEntryPressed, value);
}

void DayLevelSelected::OnCreate() {
    BindOverlaysAndRefresh();
    // Assigns the fields directly, so loading writes nothing back.
    booksCount = SaveManager::Get(stored::BooksCount);
    safesCount = SaveManager::Get(stored::SafesCount);
    selectedLevel = SaveManager::Get(stored::LevelOpen);
}

}  // namespace vl
