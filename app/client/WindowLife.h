#pragma once
// A host's window behaving like the game on a phone: Escape is the back button. (A window that
// loses focus, a hidden browser tab, is an app sent to the background: engine/platform/HostPause.h.)
#include "engine/core/World.h"

namespace vl {

// One press of the back button, answered by the scene's BackHandler (engine/input/BackHandler.h).
// False when the scene has none: the host leaves the game.
bool PressBack(World& world);

}  // namespace vl
