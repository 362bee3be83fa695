#pragma once
// What the host draws above the game: the test ad network's full-screen ads (with their
// countdown and close button) and its banner. A real ad SDK on a phone draws its own views;
// on the desktop the offline network only says what is showing, so the host paints it.
#include <SDL.h>

#include "engine/ui/RectTransform.h"

namespace vl {

class UiRenderer;

// Window-pixel rects of an ad overlay's parts.
struct AdOverlayLayout {
    UIRect panel, closeButton, learnMore;
};
AdOverlayLayout LayoutAdOverlay(float width, float height);

// Draws the overlay and banner of the installed test ad network, if any is showing.
void DrawAdOverlays(UiRenderer& ui, int width, int height, float scale);
// While a full-screen ad shows, it takes every press: the close button closes it (when it
// may close), "Learn more" taps it, and Escape (the back button) closes it too. True when
// the event was the overlay's.
bool HandleOverlayInput(const SDL_Event& e, int windowW, int windowH, int drawableW, int drawableH);

}  // namespace vl
