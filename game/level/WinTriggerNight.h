#pragma once
// The exit of a night level: wins it as the day exit wins a day level (one
// interstitial request per exit, the level won, the level-complete panel slides
// in), and also fires "Show" on the exit's own animator when the scene gives one.
// The panel's "OK" then stores the next night (GameManager::SaveNextNightProgress).
#include "engine/core/Engine.h"

namespace vl {

class Animator;

class WinTriggerNight : public Component {
public:
    Ref<Animator> resultPanelAnimator;  // the level-complete panel's animator, trigger "Show"
    Ref<Animator> exitAnimator;         // optional: the exit's own animation, trigger "Show"
    bool adShown = false;               // this exit has made its interstitial request

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vl
