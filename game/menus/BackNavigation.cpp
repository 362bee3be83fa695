/*
 * Routes the back button through OnBack, which acts on the first thing that applies: the open quit
 * prompt, the first active step, targetScene, then the prompt or quitting. The component receives
 * presses between OnEnable and OnDisable, while the prompt's Yes and No buttons are bound once in
 * OnCreate.
 */
#include "game/menus/BackNavigation.h"

#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "game/core/SceneSupport.h"

namespace vl {

void DescribeBackNavigation(Registry& registry) {
    registry.AddRecord<BackStep>()
        .Field("screen", &BackStep::screen)
        .Field("button", &BackStep::button)
        .Field("calls", &BackStep::calls);
    registry.AddComponent<BackNavigation>()
        .Field("steps", &BackNavigation::steps)
        .Field("targetScene", &BackNavigation::targetScene)
        .Field("quitPrompt", &BackNavigation::quitPrompt)
        .Method("Back", &BackNavigation::Back)
        .Method("ShowQuitPrompt", &BackNavigation::ShowQuitPrompt)
        .Method("HideQuitPrompt", &BackNavigation::HideQuitPrompt)
        .Method("Quit", &BackNavigation::Quit)
        .Children<Button>(&BackNavigation::quitPrompt, {BackNavigation::kYes, BackNavigation::kNo});
}

void BackNavigation::OnCreate() {
    SceneObject* prompt = quitPrompt.get();
    if (!prompt) return;
    // The two buttons are looked up independently, so a missing "Yes" still leaves "No" working.
    if (SceneObject* yes = RequireChild(*prompt, kYes, *this))
        if (Button* b = RequireButton(*yes, *this)) b->onClick.AddListener(CallOn(*this, &BackNavigation::Quit));
    if (SceneObject* no = RequireChild(*prompt, kNo, *this))
        if (Button* b = RequireButton(*no, *this)) b->onClick.AddListener(CallOn(*this, &BackNavigation::HideQuitPrompt));
}

void BackNavigation::OnEnable() { world().Install<BackHandlers>().Add(*this, *this); }

void BackNavigation::OnDisable() {
    if (BackHandlers* handlers = world().Find<BackHandlers>()) handlers->Remove(*this);
}

void BackNavigation::OnBack() {
    // The prompt is the topmost screen of all while it shows.
    if (SceneObject* prompt = quitPrompt.get(); prompt && prompt->activeInHierarchy()) {
        // With a prompt set, back on a root screen toggles it: one press shows it, the next hides
        // it, and quitting takes the Yes button.
        HideQuitPrompt();
        return;
    }
    for (const BackStep& step : steps) {
        const SceneObject* screen = step.screen.get();
        // An unset screen counts as closed, so its step is passed over.
        if (!screen || !screen->activeInHierarchy()) continue;
        // A screen that is open takes the press even when its way out is not available yet
        // (a panel still animating in): back never reaches what lies under it.
        if (Button* button = step.button.get(); button && button->object().activeInHierarchy()) button->Press();
        // Runs even when the button was missing or inactive, so a step with both a button and
        // calls triggers both on one press.
        step.calls.Invoke();
        return;
    }
    // Reached only with no step's screen active. Without a target scene or a prompt, the press
    // quits at once.
    if (!targetScene.empty()) world().LoadScene(targetScene);
    else if (quitPrompt) ShowQuitPrompt();
    else Quit();
}

void BackNavigation::ShowQuitPrompt() {
    if (SceneObject* prompt = quitPrompt.get()) prompt->SetActive(true);
}

void BackNavigation::HideQuitPrompt() {
    if (SceneObject* prompt = quitPrompt.get()) prompt->SetActive(false);
}

void BackNavigation::Quit() { world().platform().Quit(); }

}  // namespace vl
