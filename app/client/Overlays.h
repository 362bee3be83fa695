#pragma once
// What the host draws above the game: the test ad network's full-screen ads (with their
// countdown and close button) and its banner. A real ad SDK on a phone draws its own views;
// with the offline network nothing does, so the host paints what it says is showing.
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
// While a full-screen ad shows, it takes every press and the back button: the host asks
// AdOverlayShowing() first and hands such events here instead of to the game.
bool AdOverlayShowing();
// A press at drawable pixels (origin bottom-left) of a width x height drawable: the close
// button closes the ad (when it may close), "Learn more" taps it.
void AdOverlayPress(Vec2 pixels, int width, int height);
// The back button closes an ad that may close.
void AdOverlayBack();

}  // namespace vl
