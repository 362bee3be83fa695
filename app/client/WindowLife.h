#pragma once
// A host's window behaving like the game on a phone: Escape is the back button, and a
// window that loses focus (a hidden browser tab) is an app sent to the background (game time stops).
#include "engine/core/World.h"

namespace vl {

// One press of the back button, answered by the scene's BackHandler (engine/input/BackHandler.h).
// False when the scene has none: the host leaves the game.
bool PressBack(World& world);

class FocusPause {
public:
    // Time scale 0 while unfocused; the game's own scale comes back with the focus.
    void Lost(Time& time);
    void Gained(Time& time);
    bool paused() const { return paused_; }

private:
    bool paused_ = false;
    float savedScale_ = 1;
};

}  // namespace vl
