#pragma once
// The exit of a night level. It recognises the player and does nothing more: a
// night level has no won state yet, so its settings are kept for the scenes only.
#include "engine/core/Engine.h"

namespace vl {

class Animator;

class WinTriggerNight : public Component {
public:
    Ref<Animator> resultPanelAnimator;  // unused
    Ref<Animator> exitAnimator;         // unused
    bool adShown = false;               // unused

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vl
