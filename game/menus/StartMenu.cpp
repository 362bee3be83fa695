/*
 * Creation wires the buttons to their handlers and then consults the stored "GameScreen" value,
 * which can leave the title screen at once by the same Play a press would run. The popup is driven
 * by animator triggers: ShowPopup activates its object and fires "Show", while HidePopup only
 * fires "Hide". Missing scene references found while binding or in Play are reported and the
 * remaining steps still run.
 */
#include "game/menus/StartMenu.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/core/SaveManager.h"
#include "game/menus/MenuSupport.h"
#include "game/player/SensitivityOption.h"
#include "game/services/AdsManager.h"

namespace vl {

void DescribeStartMenu(Registry& registry) {
    registry.AddComponent<StartMenu>()
        .Field("playButton", &StartMenu::playButton, kRequired)
        .Field("nextPanel", &StartMenu::nextPanel, kRequired)
        .Field("showAdOnPlay", &StartMenu::showAdOnPlay)
        .Field("sensitivityOption", &StartMenu::sensitivityOption, kRequired)
        .Field("sensitivitySlider", &StartMenu::sensitivitySlider, kRequired)
        .Field("linkButton", &StartMenu::linkButton, kRequired)
        .Field("linkUrl", &StartMenu::linkUrl)
        .Field("popupButton", &StartMenu::popupButton, kRequired)
        .Field("popup", &StartMenu::popup, kRequired)
        .Field("popupUrl", &StartMenu::popupUrl)
        .Method("Play", &StartMenu::Play)
        .Method("ShowPopup", &StartMenu::ShowPopup)
        .Method("HidePopup", &StartMenu::HidePopup)
        .Method("OpenPopupLink", &StartMenu::OpenPopupLink)
        .Method("OpenLink", &StartMenu::OpenLink)
        .Children<Button>(&StartMenu::popup, {StartMenu::kOk, StartMenu::kClose})
        .Triggers(&StartMenu::popup, {"Show", "Hide"});
}

namespace {
// Adds to the button's existing listeners instead of replacing them; name is used only in the
// report when the reference is unset.
void Bind(const Ref<Button>& button, std::function<void()> handler, const Component& owner, const char* name) {
    if (Button* b = button.get()) b->onClick.AddListener(std::move(handler));
    else ReportMissing(owner, &owner.object(), std::string(name) + " is not set");
}
}  // namespace

void StartMenu::OnCreate() {
    Bind(playButton, CallOn(*this, &StartMenu::Play), *this, "playButton");
    Bind(popupButton, CallOn(*this, &StartMenu::ShowPopup), *this, "popupButton");
    if (Animator* p = popup.get()) {
        if (SceneObject* ok = RequireChild(p->object(), kOk, *this))
            if (Button* b = RequireButton(*ok, *this)) b->onClick.AddListener(CallOn(*this, &StartMenu::OpenPopupLink));
        if (SceneObject* close = RequireChild(p->object(), kClose, *this))
            if (Button* b = RequireButton(*close, *this)) b->onClick.AddListener(CallOn(*this, &StartMenu::HidePopup));
    } else {
        ReportMissing(*this, &object(), "popup is not set");
    }
    Bind(linkButton, CallOn(*this, &StartMenu::OpenLink), *this, "linkButton");

    // The flag is cleared before Play, so the next creation of this menu shows the title screen
    // again.
    if (SaveManager::Get(stored::GameScreen) != 0) {
        SaveManager::Set(stored::GameScreen, 0);
        // Comes last in creation because Play deactivates this object; by then each button has its
        // listener. This path also asks for the interstitial when showAdOnPlay is set.
        Play();
    }
}

void StartMenu::Play() {
    if (showAdOnPlay) AdsManager::ShowInterstitial();
    // Stored even when the player never touched the slider.
    if (SensitivityOption* option = sensitivityOption.get()) {
        // Reads the slider as it stands at this moment, so moving it earlier has no effect through
        // this component until Play runs.
        if (Slider* slider = sensitivitySlider.get()) option->SetSensitivity(slider->value);
        else ReportMissing(*this, &object(), "sensitivitySlider is not set");
    } else {
        ReportMissing(*this, &object(), "sensitivityOption is not set");
    }
    if (SceneObject* next = nextPanel.get()) next->SetActive(true);
    object().SetActive(false);
}

void StartMenu::ShowPopup() {
    if (Animator* p = popup.get()) {
        // Activated before the triggers are touched, so the animator receives "Show" on a live
        // object. After the first showing this usually changes nothing, as HidePopup leaves the
        // object active.
        p->object().SetActive(true);
        // A quick second tap on "Close" fires a "Hide" that the hidden popup never took;
        // left set, it would close the popup again right after this "Show".
        if (p->HasParameter("Hide")) p->ResetTrigger("Hide");
        p->SetTrigger("Show");
    }
}

void StartMenu::HidePopup() {
    // The popup's own animation hides it; the object stays active.
    if (Animator* p = popup.get()) p->SetTrigger("Hide");
}

// The platform refuses (and logs) anything but http and https addresses.
void StartMenu::OpenPopupLink() { world().platform().OpenUrl(popupUrl); }
void StartMenu::OpenLink() { world().platform().OpenUrl(linkUrl); }

}  // namespace vl
