/*
 * Connects two scene buttons to the social pages at start; each press goes through a handler that
 * passes the current address to the platform.
 */
#include "game/services/SocialLink.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"

namespace vl {

void DescribeSocialLink(Registry& registry) {
    registry.AddComponent<SocialLink>()
        .Field("facebookUrl", &SocialLink::facebookUrl)
        .Field("facebookButton", &SocialLink::facebookButton, kRequired)
        .Field("twitterUrl", &SocialLink::twitterUrl)
        .Field("twitterButton", &SocialLink::twitterButton, kRequired)
        .Method("OpenFacebook", &SocialLink::OpenFacebook)
        .Method("OpenTwitter", &SocialLink::OpenTwitter);
}

void SocialLink::OpenFacebook() { world().platform().OpenUrl(facebookUrl); }

void SocialLink::OpenTwitter() { world().platform().OpenUrl(twitterUrl); }

void SocialLink::OnStart() {
    const Ref<SocialLink> self(this);
    // Captures by reference because it is used only within OnStart. The click listener it adds
    // outlives this call, so that one copies `self` and `open`, and does nothing once the
    // component is gone. A missing button is logged and the other is still connected.
    const auto wire = [&](const Ref<Button>& button, const char* field, void (SocialLink::*open)()) {
        if (Button* b = button.get())
            b->onClick.AddListener([self, open] {
                if (SocialLink* link = self.get()) (link->*open)();
            });
        else
            log::Error("SocialLink at " + object().Path() + ": " + field + " is not set");
    };
    wire(facebookButton, "facebookButton", &SocialLink::OpenFacebook);
    wire(twitterButton, "twitterButton", &SocialLink::OpenTwitter);
}

}  // namespace vl
