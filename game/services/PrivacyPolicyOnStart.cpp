/*
 * Shows the consent panel until the stored answer is non-zero and connects its three buttons to
 * the policy page, acceptance and quitting. Accept writes the answer and hides the object;
 * Accepted lets other code ask for it, combining the store with a flag kept for this run.
 */
#include "game/services/PrivacyPolicyOnStart.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/core/SaveManager.h"
#include "game/core/SceneSupport.h"

namespace vl {

void DescribePrivacyPolicyOnStart(Registry& registry) {
    registry.AddComponent<PrivacyPolicyOnStart>()
        .Field("privacyPolicyUrl", &PrivacyPolicyOnStart::privacyPolicyUrl)
        .Field("consentPanel", &PrivacyPolicyOnStart::consentPanel, kRequired)
        .Field("policyButton", &PrivacyPolicyOnStart::policyButton, kRequired)
        .Field("acceptButton", &PrivacyPolicyOnStart::acceptButton, kRequired)
        .Field("quitButton", &PrivacyPolicyOnStart::quitButton, kRequired)
        .Method("OpenPrivacyPolicy", &PrivacyPolicyOnStart::OpenPrivacyPolicy)
        .Method("Accept", &PrivacyPolicyOnStart::Accept)
        .Method("Quit", &PrivacyPolicyOnStart::Quit);
}

void PrivacyPolicyOnStart::OnCreate() {
    if (SaveManager::Get(stored::PrivacyPolicyOnStart) != 0) object().SetActive(false);
    else if (SceneObject* panel = consentPanel.get()) panel->SetActive(true);
    else ReportMissing(*this, &object(), "consentPanel is not set");
    // The buttons are connected whether or not consent is stored. The table pairs each with its
    // handler and the name used in the error line, so one missing button does not stop the others.
    const struct {
        const Ref<Button>& button;
        void (PrivacyPolicyOnStart::*action)();
        const char* name;
    } bindings[] = {
        {policyButton, &PrivacyPolicyOnStart::OpenPrivacyPolicy, "policyButton"},
        {acceptButton, &PrivacyPolicyOnStart::Accept, "acceptButton"},
        {quitButton, &PrivacyPolicyOnStart::Quit, "quitButton"},
    };
    for (const auto& b : bindings) {
        if (Button* button = b.button.get()) button->onClick.AddListener(CallOn(*this, b.action));
        else ReportMissing(*this, &object(), std::string(b.name) + " is not set");
    }
}

// The platform refuses (and logs) anything but http and https addresses.
void PrivacyPolicyOnStart::OpenPrivacyPolicy() { world().platform().OpenUrl(privacyPolicyUrl); }

void PrivacyPolicyOnStart::Accept() {
    SaveManager::Set(stored::PrivacyPolicyOnStart, 1);
    // Reading the value back reveals whether the write took effect. If it did not, the static flag
    // carries the answer until the process ends, and the next run asks again.
    if (SaveManager::Get(stored::PrivacyPolicyOnStart) == 0) acceptedUnstored_ = true;
    object().SetActive(false);
}

bool PrivacyPolicyOnStart::Accepted() {
    return acceptedUnstored_ || SaveManager::Get(stored::PrivacyPolicyOnStart) != 0;
}

void PrivacyPolicyOnStart::Quit() { world().platform().Quit(); }

}  // namespace vl
