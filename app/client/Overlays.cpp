/*
 * Paints the test ad network's banner and full-screen ad with plain UI calls, and passes presses
 * and the back button on to that network. No state is kept here: drawing, pressing and going back
 * each ask AdsServices for the network again and do nothing without one. Drawing and pressing both
 * take their rectangles from LayoutAdOverlay(), so a button reacts where it was painted.
 */
#include "app/client/Overlays.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/client/UiRenderer.h"
#include "game/services/AdsServices.h"

namespace vl {

AdOverlayLayout LayoutAdOverlay(float w, float h) {
    // The shorter side sets the size of every part. At 1280 x 720 a unit is 36, so the close
    // button is 72 square and 21.6 in from the top right corner, y growing upwards.
    const float unit = std::min(w, h) / 20;  // scales with the window
    AdOverlayLayout l;
    l.panel = {{0, 0}, {w, h}};
    l.closeButton = {{w - unit * 2.6f, h - unit * 2.6f}, {w - unit * 0.6f, h - unit * 0.6f}};
    l.learnMore = {{w * 0.5f - unit * 4, unit * 2}, {w * 0.5f + unit * 4, unit * 4}};
    return l;
}

void DrawAdOverlays(UiRenderer& ui, int width, int height, float scale) {
    auto network = AdsServices::TestNetwork();
    if (!network) return;
    // Window pixels: the renderer's scale covers captures at a multiple of the window.
    const float w = static_cast<float>(width) / scale, h = static_cast<float>(height) / scale;

    const ads::BannerDisplay banner = network->BannerState();
    if (banner.visible) {
        // At h = 720 one dp is 2 pixels, so a standard banner is 640 wide, or the window's width
        // if that is less.
        const float dp = h / 360;  // a landscape phone is about 360 dp high
        const float bh = ads::BannerHeightDp(banner.size, 360) * dp;
        const float bw = banner.size == ads::AdSize::Banner ? std::min(w, 320 * dp) : w;
        const float y0 = banner.position == ads::AdPosition::Top ? h - bh : 0;
        const UIRect r{{(w - bw) * 0.5f, y0}, {(w + bw) * 0.5f, y0 + bh}};
        ui.FillRect(r, {0.93f, 0.93f, 0.9f, 1});
        ui.DrawText("Test banner  " + banner.adUnit, r, bh * 0.45f, TextAlignment::MiddleCenter, false, {0.1f, 0.1f, 0.1f, 1});
    }

    const ads::Overlay o = network->CurrentOverlay();
    if (o.kind == ads::OverlayKind::None) return;
    const AdOverlayLayout l = LayoutAdOverlay(w, h);
    const float unit = std::min(w, h) / 20;
    // Opaque and painted after the banner, so it covers it; the texts and buttons must follow.
    ui.FillRect(l.panel, {0.06f, 0.07f, 0.1f, 1});
    const bool rewarded = o.kind == ads::OverlayKind::Rewarded;
    ui.DrawText(rewarded ? "Test rewarded video" : "Test advertisement", {{0, h * 0.55f}, {w, h * 0.7f}}, unit * 1.6f,
                TextAlignment::MiddleCenter, true, {0.95f, 0.95f, 0.95f, 1});
    ui.DrawText(o.adUnit, {{0, h * 0.47f}, {w, h * 0.55f}}, unit * 0.8f, TextAlignment::MiddleCenter, false,
                {0.6f, 0.62f, 0.7f, 1});
    char line[96];
    // Rounded up, so 0.2 s left still reads as 1 and 0 appears only once the time has run out.
    const int seconds = static_cast<int>(std::ceil(o.secondsRemaining));
    if (rewarded) {
        if (o.rewardEarned) std::snprintf(line, sizeof line, "Reward earned");
        else std::snprintf(line, sizeof line, "Reward in %d s", seconds);
    } else {
        if (o.canClose) std::snprintf(line, sizeof line, " ");
        else std::snprintf(line, sizeof line, "You can close this ad in %d s", seconds);
    }
    ui.DrawText(line, {{0, h * 0.36f}, {w, h * 0.45f}}, unit * 0.9f, TextAlignment::MiddleCenter, false,
                {0.85f, 0.8f, 0.5f, 1});
    ui.RoundedRect(l.learnMore, unit * 0.5f, {0.25f, 0.45f, 0.9f, 1});
    ui.DrawText("Learn more", l.learnMore, unit * 0.9f, TextAlignment::MiddleCenter, true, {1, 1, 1, 1});
    if (o.canClose) {
        ui.Ellipse(l.closeButton, {0.85f, 0.85f, 0.85f, 0.9f});
        ui.DrawText("X", l.closeButton, unit * 1.2f, TextAlignment::MiddleCenter, true, {0.1f, 0.1f, 0.1f, 1});
    }
}

bool AdOverlayShowing() { return AdsServices::FullScreenAdShowing(); }

void AdOverlayPress(Vec2 pixels, int width, int height) {
    auto network = AdsServices::TestNetwork();
    if (!network || network->CurrentOverlay().kind == ads::OverlayKind::None) return;
    // Every rect is proportional to the size passed in, so the press and the size have to be in
    // the same pixels.
    const AdOverlayLayout l = LayoutAdOverlay(static_cast<float>(width), static_cast<float>(height));
    if (l.closeButton.Contains(pixels)) network->Close();
    else if (l.learnMore.Contains(pixels)) network->Tap();
}

void AdOverlayBack() {
    if (auto network = AdsServices::TestNetwork()) network->Close();
}

}  // namespace vl
