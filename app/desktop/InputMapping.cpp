/*
 * Turns SDL events into queued keys, text and pointer phases, and plays two emulated fingers on
 * the game's on-screen controls. HandleEvent queues real input at once and records which of
 * W/A/S/D are held; Update reads that record once a frame and presses, drags or releases the
 * stick. Both look up the controls in the world when they need them, because these can appear,
 * move or vanish. Emulated pointers remember their last position, so a release can still be sent
 * after the control is gone.
 */
#include "app/desktop/InputMapping.h"

#include <functional>

#include "engine/core/SceneObject.h"

namespace vl {

// Several physical keys may share one Key: the back button acts as Escape and the keypad's Enter
// as Enter. Key::None tells HandleEvent to drop the event.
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

// Walks every object and takes, for each control, the first enabled component whose rectangle has
// a positive size. A slot stays empty when nothing fits, which callers must check.
TouchTargets FindTouchTargets(const World& world) {
    TouchTargets found;
    world.ForEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy()) return;
        for (const auto& c : o.components()) {
            if (!c->isActiveAndEnabled()) continue;
            const std::string& type = c->typeName();
            std::optional<UIRect>* slot = type == "JoystickPlayerController" ? &found.stick
                                          : type == "SwipePlayerController"  ? &found.look
                                                                             : nullptr;
            // A filled slot is kept, so later matches do not replace it; an empty rectangle leaves
            // the slot open for the next candidate.
            if (!slot || *slot) continue;
            if (const RectTransform* rt = o.GetComponent<RectTransform>()) {
                const UIRect r = rt->screenRect();
                if (r.size().x > 0 && r.size().y > 0) *slot = r;
            }
        }
    });
    return found;
}

// Scales by drawable over window size, then flips y. With a 1280x720 window and a 2560x1440
// drawable, (100, 50) becomes (200, 1340). A window size of zero falls back to a scale of 1
// instead of dividing by it.
Vec2 InputMapping::ToPixels(float wx, float wy, int windowW, int windowH, int drawableW, int drawableH) const {
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1;
    return {wx * sx, static_cast<float>(drawableH) - wy * sy};
}

// Gives the pointer id of a finger, or -1 for an unknown finger when allocate is false. Ids are
// reused once a finger lifts.
int InputMapping::FingerPointer(SDL_FingerID id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // Pointer 0 is the mouse; fingers take the lowest free id from 1.
    int pointer = 1;
    // Tries ids upwards until no finger holds one: with 1 and 3 in use, 1 is taken and 2 is
    // chosen. The break leaves before ++pointer, so the free id is not skipped.
    for (bool taken = true; taken; ++pointer) {
        taken = false;
        for (const auto& [fid, p] : fingers_)
            if (p == pointer) taken = true;
        if (!taken) break;
    }
    fingers_[id] = pointer;
    return pointer;
}

bool InputMapping::HandleEvent(const SDL_Event& e, World& world, int windowW, int windowH, int drawableW,
                               int drawableH) {
    Input& input = world.input();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            const Key key = KeyFromScancode(e.key.keysym.scancode);
            if (key == Key::None) return false;
            if (down && e.key.repeat) return false;  // held keys do not press again
            input.QueueKey(key, down);
            const int wasd = key == Key::W ? 0 : key == Key::A ? 1 : key == Key::S ? 2 : key == Key::D ? 3 : -1;
            // Remembered besides the queued key, because Update needs to know what is held and not
            // just what changed.
            if (wasd >= 0) wasd_[wasd] = down;
            return down && key == Key::Escape;
        }
        case SDL_TEXTINPUT: input.QueueText(e.text.text); return false;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;  // the finger events carry it
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const Vec2 p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y), windowW, windowH,
                                    drawableW, drawableH);
            if (e.button.button == SDL_BUTTON_LEFT) {
                // A repeated press, or a release without a press, is dropped so that pointer 0
                // gets its Down and Up strictly in turn.
                if (down == mouseDown_) return false;
                mouseDown_ = down;
                input.QueuePointer(0, down ? PointerPhase::Down : PointerPhase::Up, p);
            } else if (e.button.button == SDL_BUTTON_RIGHT) {
                if (down && !lookDown_) {
                    const TouchTargets t = FindTouchTargets(world);
                    // Without a look surface lookDown_ stays false, and the following motion and
                    // release then queue nothing.
                    if (t.look) {
                        lookDown_ = true;
                        // The drag starts at the middle of the surface, wherever the cursor is;
                        // from there only relative motion moves it.
                        lookPos_ = t.look->center();
                        input.QueuePointer(kLookPointer, PointerPhase::Down, lookPos_);
                    }
                } else if (!down && lookDown_) {
                    lookDown_ = false;
                    input.QueuePointer(kLookPointer, PointerPhase::Up, lookPos_);
                }
            }
            return false;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            if (mouseDown_)
                input.QueuePointer(0, PointerPhase::Move,
                                   ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), windowW,
                                            windowH, drawableW, drawableH));
            if (lookDown_) {
                const float sx = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1;
                // SDL's relative y grows downwards, hence the minus: at a scale of 2, a motion of
                // (10, 4) moves the point by (20, -8).
                lookPos_ += Vec2{static_cast<float>(e.motion.xrel) * sx, -static_cast<float>(e.motion.yrel) * sx};
                input.QueuePointer(kLookPointer, PointerPhase::Move, lookPos_);
            }
            return false;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger going down gets a new id. Motion or release of an untracked finger
            // yields -1 and is ignored.
            const int pointer = FingerPointer(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (pointer < 0) return false;
            // Finger coordinates are fractions of the window, so they are scaled by the drawable
            // size directly: y = 0.25 on a height of 720 gives 540 from the bottom.
            const Vec2 p{e.tfinger.x * static_cast<float>(drawableW), (1 - e.tfinger.y) * static_cast<float>(drawableH)};
            const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                       : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                : PointerPhase::Move;
            input.QueuePointer(pointer, phase, p);
            // Forgotten only after the Up is queued under its id; from then on another finger may
            // take that id.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            return false;
        }
        default: return false;
    }
}

void InputMapping::Update(World& world) {
    Input& input = world.input();
    // Opposite keys cancel out, so A and D held together count as no direction and let the stick
    // go.
    const Vec2 dir{(wasd_[3] ? 1.0f : 0.0f) - (wasd_[1] ? 1.0f : 0.0f), (wasd_[0] ? 1.0f : 0.0f) - (wasd_[2] ? 1.0f : 0.0f)};
    const bool want = dir.x != 0 || dir.y != 0;
    if (!want) {
        if (stickDown_) input.QueuePointer(kStickPointer, PointerPhase::Up, stickPos_);
        stickDown_ = false;
        return;
    }
    const TouchTargets t = FindTouchTargets(world);
    if (!t.stick) {
        // The stick disappeared while held. The pointer is still released, at its last position;
        // if the stick returns with keys held, it is pressed afresh.
        if (stickDown_) input.QueuePointer(kStickPointer, PointerPhase::Up, stickPos_);
        stickDown_ = false;
        return;
    }
    const Vec2 centre = t.stick->center(), half = t.stick->size() * 0.5f;
    const Vec2 n = dir.Normalized();
    // The diagonal is normalized first, so it reaches no further than a straight push. W and D on
    // a 200x200 stick centred at (150, 150) aim at about (220.7, 220.7).
    const Vec2 target{centre.x + n.x * half.x, centre.y + n.y * half.y};
    // The press lands on the centre and the Move below follows in the same call, so the drag
    // begins from the stick's rest position.
    if (!stickDown_) {
        stickDown_ = true;
        stickPos_ = centre;
        input.QueuePointer(kStickPointer, PointerPhase::Down, centre);
    }
    // Queued only when the target changes, so keys held steadily add no events, while a stick that
    // moved on the screen is followed.
    if (!(target == stickPos_)) {
        stickPos_ = target;
        input.QueuePointer(kStickPointer, PointerPhase::Move, target);
    }
}

}  // namespace vl
