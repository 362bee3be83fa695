/*
 * Translates SDL events into calls on the shared input mapping, with positions in drawable pixels
 * measured from the bottom left. HandleOverlayInput has to see an event first and HandleSdlEvent
 * only what it leaves, or a press meant for an ad would also reach the game beneath. A touch can
 * arrive from SDL both as a finger event and as an imitated mouse event, and the imitated one is
 * never acted on.
 */
#include "app/desktop/SdlInput.h"

#include <algorithm>

#include "app/client/Overlays.h"

namespace vl {
namespace {

// Scales window points to pixels and flips y. With a 1280x720 window on a 2560x1440 drawable, a
// click at (100, 50) becomes (200, 1340). A window dimension of zero leaves that axis unscaled
// instead of dividing by it.
Vec2 ToPixels(float wx, float wy, int windowW, int windowH, int drawableW, int drawableH) {
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1;
    return {wx * sx, static_cast<float>(drawableH) - wy * sy};
}

// SDL gives finger positions as fractions of the window, so only the drawable size is needed: y
// 0.25 of 1440 pixels becomes 1080 from the bottom.
Vec2 FingerPixels(const SDL_TouchFingerEvent& f, int drawableW, int drawableH) {
    return {f.x * static_cast<float>(drawableW), (1 - f.y) * static_cast<float>(drawableH)};
}

}  // namespace

// Keys without an entry become Key::None. Both Enter keys share one value, and Android's back key
// counts as Escape.
Key KeyFromScancode(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_AC_BACK: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Enter;
        case SDL_SCANCODE_KP_ENTER: return Key::Enter;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_E: return Key::E;
        case SDL_SCANCODE_F: return Key::F;
        case SDL_SCANCODE_Q: return Key::Q;
        case SDL_SCANCODE_R: return Key::R;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        default: return Key::None;
    }
}

bool HandleSdlEvent(const SDL_Event& e, InputMapping& mapping, World& world, int windowW, int windowH, int drawableW,
                    int drawableH) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Only keys can give true; the mapping decides it, and pointer and text events always
            // report false.
            return mapping.OnKey(world, KeyFromScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0);
        case SDL_TEXTINPUT: mapping.OnText(world, e.text.text); return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
            if (e.button.button != SDL_BUTTON_LEFT && e.button.button != SDL_BUTTON_RIGHT) return false;
            mapping.OnMouseButton(world, e.button.button == SDL_BUTTON_LEFT ? MouseButton::Left : MouseButton::Right,
                                  e.type == SDL_MOUSEBUTTONDOWN,
                                  ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), windowW,
                                           windowH, drawableW, drawableH));
            return false;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1;
            // Relative motion needs no offset from the bottom edge, just the scale and the change
            // of sign for y.
            mapping.OnMouseMove(world,
                                ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), windowW,
                                         windowH, drawableW, drawableH),
                                {static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sx});
            return false;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down : e.type == SDL_FINGERUP ? PointerPhase::Up :
                                                                                                                PointerPhase::Move;
            mapping.OnFinger(world, e.tfinger.fingerId, phase, FingerPixels(e.tfinger, drawableW, drawableH));
            return false;
        }
        default: return false;
    }
}

// Returns true for pointer events and for the press of Escape while an ad shows. Other keys, text
// and key releases return false and go on to the game, so a key held when the ad appeared can
// still be released.
bool HandleOverlayInput(const SDL_Event& e, int windowW, int windowH, int drawableW, int drawableH) {
    if (!AdOverlayShowing()) return false;
    // The back button closes an ad that may close, and never reaches the game under it.
    if (e.type == SDL_KEYDOWN &&
        (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)) {
        // A held key repeats; the repeats are swallowed but ask to close only once.
        if (!e.key.repeat) AdOverlayBack();
        return true;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
        AdOverlayPress(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), std::max(windowW, 1),
                                std::max(windowH, 1), drawableW, drawableH),
                       drawableW, drawableH);
    else if (e.type == SDL_FINGERDOWN)
        AdOverlayPress(FingerPixels(e.tfinger, drawableW, drawableH), drawableW, drawableH);
    // The game under the ad sees no pointer.
    return e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
           e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
}

}  // namespace vl
