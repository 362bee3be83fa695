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
    WriteStoredInt("BooksCount", value);
}

void DayLevelSelected::SetSelectedLevel(int value) {
    selectedLevel = value;
    WriteStoredInt("level", value);
}

void DayLevelSelected::OnCreate() {
    BindOverlaysAndRefresh();
    booksCount = SaveManager::GetValue("BooksCount", 1);
    safesCount = SaveManager::GetValue("SafesCount", 1);
    selectedLevel = SaveManager::GetValue("levelOpen", 1);
}

}  // namespace vl
