#pragma once
// Two buttons that open the studio's social pages in the browser.
#include <string>

#include "engine/core/Component.h"

namespace vl {

class Button;

class SocialLink : public Component {
public:
    // Scene settings. Addresses must be http or https; anything else is refused with an error line.
    std::string facebookUrl = "https://www.facebook.com/vorlainegame";
    Ref<Button> facebookButton;
    std::string twitterUrl = "https://twitter.com/vorlainegame";
    Ref<Button> twitterButton;

    void OpenFacebook();
    void OpenTwitter();

    void OnStart() override;  // wires the two buttons
};

}  // namespace vl
