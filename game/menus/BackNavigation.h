#pragma once
// What the back button does in a scene, as phones do: it closes the screen on top (a popup,
// a panel, a sub-menu) by pressing that screen's own way out; with nothing open it goes to
// targetScene; on a root screen (no targetScene) it asks before quitting.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/BackHandler.h"
#include "engine/scene/Registry.h"

namespace vl {

class Button;

struct BackStep {
    Ref<SceneObject> screen;  // the step takes the press while this object is active in the hierarchy
    Ref<Button> button;       // the screen's way out, pressed as a tap would (not when it is not interactable)
    SceneCallbacks calls;     // run as well, for a screen whose way out is not a button
};

class BackNavigation : public Component, public BackHandler {
public:
    // Children of quitPrompt the code looks up by name.
    static constexpr const char* kYes = "Yes";
    static constexpr const char* kNo = "No";

    // Scene settings.
    std::vector<BackStep> steps;  // tried in order, the topmost screen first
    std::string targetScene;      // loaded when no step applies; "" on a root screen
    Ref<SceneObject> quitPrompt;  // shown by back on a root screen; children "Yes" and "No" are buttons

    void OnCreate() override;  // binds the prompt's buttons
    void OnEnable() override;  // answers the back button while enabled
    void OnDisable() override;
    void OnBack() override;

    void Back() { OnBack(); }
    void ShowQuitPrompt();
    void HideQuitPrompt();
    void Quit();
};

}  // namespace vl
