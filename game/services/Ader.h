#pragma once
// Requests an interstitial at a fixed interval of game time, for the whole run, in menus and
// levels alike. The first timer to start stays; copies that come with a reloaded scene remove
// their own object at start, so a scene change never resets the countdown.
#include "engine/core/Component.h"

namespace vl {

class Ader : public Component {
public:
    // Scene settings.
    float interval = 30;  // seconds of game time between requests; 0 requests every frame [Limit: >= 0]

    // Run-time state.
    float timeLeft = 0;                // seconds until the next request; set to interval at start
    static inline Ref<Ader> instance;  // the one live timer

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace vl
