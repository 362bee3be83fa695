#pragma once
// The title screen of "Main": play, a link, and a popup whose "OK" opens a second
// link and whose "Close" hides it. Play stores the look sensitivity from the
// slider, may ask for an interstitial, and swaps the title screen for nextPanel.
// A non-zero stored "GameScreen" skips the title screen once, at creation.
#include <string>

#include "engine/core/Engine.h"

namespace vl {

class Animator;
class Button;
class SensitivityOption;
class Slider;

class StartMenu : public Component {
public:
    // Children of the popup the code looks up by name.
    static constexpr const char* kOk = "OK";
    static constexpr const char* kClose = "Close";

    // Scene settings.
    Ref<Button> playButton;
    Ref<SceneObject> nextPanel;                // activated when the title screen is left
    bool showAdOnPlay = false;                 // play asks for an interstitial
    Ref<SensitivityOption> sensitivityOption;  // stores "CameraSensa"
    Ref<Slider> sensitivitySlider;             // its value is the look sensitivity
    Ref<Button> linkButton;
    std::string linkUrl;  // http or https address linkButton opens
    Ref<Button> popupButton;
    Ref<Animator> popup;   // on the popup object, whose children "OK" and "Close" are buttons
    std::string popupUrl;  // http or https address "OK" opens

    void OnCreate() override;

    void Play();
    void ShowPopup();
    void HidePopup();
    void OpenPopupLink();
    void OpenLink();
};

}  // namespace vl
