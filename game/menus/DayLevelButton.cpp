#include "game/menus/DayLevelButton.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/menus/DayLevelSelected.h"
#include "game/menus/MenuSupport.h"

namespace vl {

void DescribeDayLevelButton(Registry& registry) {
    registry.AddComponent<DayLevelButton>()
        .Field("levelSelected", &DayLevelButton::levelSelected, kRequired)
        .Field("levelNumber", &DayLevelButton::levelNumber)
        .Field("booksCount", &DayLevelButton::booksCount)
        .Method("LoadLevel", &DayLevelButton::LoadLevel)
        .Needs<Button>();
}

void DayLevelButton::OnCreate() { button = RebindOwnButton(*this, CallOn(*this, &DayLevelButton::LoadLevel)); }

void DayLevelButton::LoadLevel() {
    // The first write honours the write switch; the three after it do not, so a
    // level started while writes are off still gets its parameters.
    SaveManager::Set(stored::BooksCount, booksCount, WriteSwitch::Applies);
    SaveManager::Set(stored::LevelOpen, levelNumber);
    if (DayLevelSelected* list = levelSelected.get()) {
        list->SetBooksCount(booksCount);
        list->SetSelectedLevel(levelNumber);
    } else {
        ReportMissing(*this, &object(), "levelSelected is not set");
    }
    world().LoadScene("Game");
}

}  // namespace vl
