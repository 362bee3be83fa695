#include "game/services/Ader.h"

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "game/services/AdsManager.h"
#include "game/services/PrivacyPolicyOnStart.h"

namespace vl {

void DescribeAder(Registry& registry) {
    registry.AddComponent<Ader>().Field("interval", &Ader::interval).State("timeLeft", &Ader::timeLeft);
}

void Ader::OnStart() {
    if (instance && instance.get() != this) {
        world().Destroy(object());
        return;
    }
    instance = this;
    world().DontDestroyOnLoad(object());
    timeLeft = interval;
}

void Ader::OnFrame() {
    // A copy waiting for its removal at the end of this frame requests nothing.
    if (instance.get() != this) return;
    // Before the privacy policy is accepted nothing counts: the first request comes a full
    // interval after acceptance.
    if (!PrivacyPolicyOnStart::Accepted()) {
        timeLeft = interval;
        return;
    }
    if (timeLeft <= 0) {
        AdsManager::ShowInterstitial();
        timeLeft = interval;
    } else {
        timeLeft -= time().deltaTime;  // game time: stands still while the game is paused
    }
}

}  // namespace vl
