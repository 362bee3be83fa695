#include "game/menus/SceneTransition.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "game/menus/MenuSupport.h"

namespace vl {

void DescribeSceneTransition(Registry& registry) {
    registry.AddEnum<SceneTransitionKind>({{"Scene", 0}, {"Panel", 1}});
    registry.AddRecord<SceneMenuItem>()
        .Field("show", &SceneMenuItem::show)
        .Field("buttonTransition", &SceneMenuItem::buttonTransition)
        .Field("sceneType", &SceneMenuItem::sceneType)
        .Field("sceneName", &SceneMenuItem::sceneName)
        .Field("sceneObject", &SceneMenuItem::sceneObject)
        .Field("oldScene", &SceneMenuItem::oldScene)
        .Field("showAds", &SceneMenuItem::showAds)
        .Field("events", &SceneMenuItem::events);
    registry.AddComponent<SceneTransition>()
        .Field("menuItems", &SceneTransition::menuItems)
        .Field("itemEvents", &SceneTransition::itemEvents)
        .Method("Activate", &SceneTransition::Activate);
}

void SceneTransition::OnCreate() {
    if (itemEvents.size() < menuItems.size())
        log::Error(object().Path() + " SceneTransition: " + std::to_string(menuItems.size()) + " items but only " +
                   std::to_string(itemEvents.size()) + " callback lists");
    for (size_t i = 0; i < menuItems.size() && i < itemEvents.size(); ++i) menuItems[i].events = itemEvents[i];
}

// After every creation step of the scene, so listeners other components added to these buttons
// while they were created go as well.
void SceneTransition::OnStart() {
    for (size_t i = 0; i < menuItems.size(); ++i) {
        Button* button = menuItems[i].buttonTransition.get();
        if (!button) {
            log::Error(object().Path() + " SceneTransition: item " + std::to_string(i) + " has no button");
            continue;
        }
        ClearClickListeners(*button);
        button->onClick.AddListener(CallOn(*this, &SceneTransition::Activate, static_cast<int>(i)));
    }
}

void SceneTransition::Activate(int index) {
    if (index < 0 || index >= static_cast<int>(menuItems.size())) return;
    // Callbacks may change the list; keep what this press needs.
    const SceneMenuItem item = menuItems[index];
    item.events.Invoke();
    SceneObject* panel = item.sceneObject.get();
    if (!panel && !item.sceneName.empty()) {
        world().LoadScene(item.sceneName);
    } else if (panel && item.sceneName.empty()) {
        panel->SetActive(true);
        if (SceneObject* old = item.oldScene.get()) old->SetActive(false);
    }
}

void SceneTransition::AddItem() {
    menuItems.push_back(SceneMenuItem{});
    menuItems.back().show = true;
    itemEvents.resize(std::max(itemEvents.size(), menuItems.size()));  // its own empty callback list
}

void SceneTransition::RemoveItem(int index) {
    if (index < 0 || index >= static_cast<int>(menuItems.size())) return;
    menuItems.erase(menuItems.begin() + index);
    // The callback lists go by position: the item's own list goes with it.
    if (index < static_cast<int>(itemEvents.size())) itemEvents.erase(itemEvents.begin() + index);
}

void SceneTransition::ClearItems() {
    menuItems.clear();
    itemEvents.clear();
}

void SceneTransition::ResetItems(int count) {
    ClearItems();
    for (int i = 0; i < count; ++i) AddItem();  // each with its own empty callback list
}

}  // namespace vl
