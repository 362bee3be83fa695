#pragma once
// SDL events to the shared input mapping: keys by physical position (W/A/S/D stay put on any
// keyboard layout), window coordinates to drawable pixels with the origin at the bottom-left.
#include <SDL.h>

#include "app/client/InputMapping.h"

namespace vl {

Key KeyFromScancode(SDL_Scancode code);

// Queues what the event means into the world's input. Returns true for a key press of Escape.
bool HandleSdlEvent(const SDL_Event& e, InputMapping& mapping, World& world, int windowW, int windowH, int drawableW,
                    int drawableH);
// While a full-screen ad shows, it takes every press and Escape (the back button). True when
// the event was the overlay's.
bool HandleOverlayInput(const SDL_Event& e, int windowW, int windowH, int drawableW, int drawableH);

}  // namespace vl
