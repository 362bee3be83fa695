/*
 * Hands one night level's parameters to the next scene through the store: a press writes them,
 * partly through the list's setters, and then loads "NightScene". The list's copies and the stored
 * values thus change together.
 */
#include "game/menus/NightLevelButton.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/menus/MenuSupport.h"
#include "game/menus/NightLevelSelected.h"

namespace vl {

void DescribeNightLevelButton(Registry& registry) {
    registry.AddComponent<NightLevelButton>()
        .Field("levelSelected", &NightLevelButton::levelSelected, kRequired)
        .Field("levelNumber", &NightLevelButton::levelNumber)
        .Field("safesCount", &NightLevelButton::safesCount)
        .Field("securityCount", &NightLevelButton::securityCount)
        .Method("LoadLevel", &NightLevelButton::LoadLevel)
        .Needs<Button>();
}

void NightLevelButton::OnCreate() { button = RebindOwnButton(*this, CallOn(*this, &NightLevelButton::LoadLevel)); }

void NightLevelButton::LoadLevel() {
    // "NightLvlOpen" is written twice: here and again by the list's setter.
    SaveManager::Set(stored::NightLvlOpen, levelNumber);
    // Without a list the scene still loads with this level's number, but the safes and security
    // counts stay whatever was stored before.
    if (NightLevelSelected* list = levelSelected.get()) {
        list->SetSafesCount(safesCount);
        list->SetSecurityCount(securityCount);
        list->SetSelectedLevel(levelNumber);
    } else {
        ReportMissing(*this, &object(), "levelSelected is not set");
    }
    world().LoadScene("NightScene");
}

}  // namespace vl
