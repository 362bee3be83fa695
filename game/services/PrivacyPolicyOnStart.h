#pragma once
// Asks for the privacy policy to be accepted. Until it is, the consent panel shows
// every time this object is created; once accepted it never shows again. The ads wait
// for the answer: no ad is requested or shown, and no banner appears, before it.
#include <string>

#include "engine/core/Engine.h"

namespace vl {

class Button;

class PrivacyPolicyOnStart : public Component {
public:
    // Scene settings.
    std::string privacyPolicyUrl;   // http or https address of the policy page
    Ref<SceneObject> consentPanel;  // activated while consent is missing; this object or below it
    Ref<Button> policyButton;       // opens the policy page
    Ref<Button> acceptButton;       // accepts
    Ref<Button> quitButton;         // closes the game

    void OnCreate() override;

    void OpenPrivacyPolicy();
    // Stores "PrivacyPolicyOnStart" = 1 (honouring the write switch), then hides this object.
    void Accept();
    void Quit();

    // Whether the player has accepted the policy: stored, or accepted in this run while the
    // store's writes are switched off.
    static bool Accepted();

private:
    static inline bool acceptedUnstored_ = false;
};

}  // namespace vl
