#pragma once
// Menu navigation wired in the scene: each item names a button; its press runs the
// item's callbacks, then loads a scene by name or swaps one panel for another.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/Registry.h"

namespace vl {

class Button;

// Kept for the scene data; no operation reads it.
enum class SceneTransitionKind { Scene = 0,
                                 Panel = 1 };

struct SceneMenuItem {
    bool show = true;                                            // authoring flag; not read
    Ref<Button> buttonTransition;                                // its press runs Activate
    SceneTransitionKind sceneType = SceneTransitionKind::Scene;  // not read
    std::string sceneName;                                       // scene to load; "" when the item swaps panels
    Ref<SceneObject> sceneObject;                                // panel to show; none when a scene is loaded
    Ref<SceneObject> oldScene;                                   // panel hidden when sceneObject is shown
    bool showAds = false;                                        // not read
    SceneCallbacks events;                                       // run first on every press; set from itemEvents
};

class SceneTransition : public Component {
public:
    // Scene settings.
    std::vector<SceneMenuItem> menuItems;    // in authored order
    std::vector<SceneCallbacks> itemEvents;  // one per item [Limit: at least as many as menuItems]

    void OnCreate() override;  // each item takes its callbacks from itemEvents
    void OnStart() override;   // each item's button loses its listeners and runs Activate

    // Press handler of item i.
    void Activate(int index);

    // Authoring helpers; nothing calls them at run time.
    void AddItem();              // appends an item with show = true and an empty callback list
    void RemoveItem(int index);  // removes the item and its callback list; out of range: nothing
    void ClearItems();           // empties both lists
    void ResetItems(int count);  // empties both lists, then appends `count` fresh items
};

}  // namespace vl
