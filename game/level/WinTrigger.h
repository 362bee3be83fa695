#pragma once
// The exit of a day level: a trigger volume. When the player enters it, an
// interstitial is requested (once per exit), the level is won and the
// level-complete panel slides in. It does not test the book count itself: the
// level controller activates the exit once every book is found.
#include "engine/core/Engine.h"

namespace vl {

class Animator;

class WinTrigger : public Component {
public:
    Ref<Animator> resultPanelAnimator;  // the level-complete panel's animator, trigger "Show"
    bool adShown = false;               // this exit has made its interstitial request

    void OnTriggerEnter(Collider& other) override;
};

// What both exits do when something enters them: for the player, the first entry
// asks for an interstitial, every entry wins the level and shows the panel. True
// when it was the player.
bool EnterExit(Collider& other, bool& adShown, Animator* resultPanel);

}  // namespace vl
