/*
 * Translates host key, mouse and finger events into queued engine input, keeping just enough state
 * to pair every emulated press with its release. The On... handlers queue their events at once,
 * while W/A/S/D are only remembered there and become stick movement in Update. Real pointers and
 * the two emulated thumbs have separate ids, so they can be down at the same time. Where the
 * thumbs press comes from FindTouchTargets, asked when it is needed.
 */
#include "app/client/InputMapping.h"

#include <functional>

#include "engine/core/SceneObject.h"
#include "engine/input/TouchControls.h"

namespace vl {

TouchTargets FindTouchTargets(const World& world) {
    TouchTargets found;
    if (const TouchControls* controls = world.Find<TouchControls>()) {
        if (const VirtualStick* stick = controls->stick()) found.stick = stick->TouchRect();
        if (const LookSurface* look = controls->look()) found.look = look->TouchRect();
    }
    return found;
}

// Returns -1 for an unknown finger unless `allocate` is set, which OnFinger does for a Down only.
int InputMapping::FingerPointer(int64_t id, bool allocate) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // Pointer 0 is the mouse; fingers take the lowest free id from 1.
    int pointer = 1;
    // Tries 1, 2, 3... until no finger holds the number: with 1 and 3 in use the result is 2.
    for (bool taken = true; taken; ++pointer) {
        taken = false;
        for (const auto& [fid, p] : fingers_)
            if (p == pointer) taken = true;
        if (!taken) break;
    }
    fingers_[id] = pointer;
    return pointer;
}

bool InputMapping::OnKey(World& world, Key key, bool down, bool repeat) {
    if (key == Key::None) return false;
    if (down && repeat) return false;  // held keys do not press again
    world.input().QueueKey(key, down);
    const int wasd = key == Key::W ? 0 : key == Key::A ? 1 :
                                     key == Key::S     ? 2 :
                                     key == Key::D     ? 3 :
                                                         -1;
    // Releases are recorded as well as presses; a missed one would leave the stick held in Update.
    if (wasd >= 0) wasd_[wasd] = down;
    return down && key == Key::Escape;
}

void InputMapping::OnText(World& world, const std::string& utf8) { world.input().QueueText(utf8); }

void InputMapping::OnMouseButton(World& world, MouseButton button, bool down, Vec2 pixels) {
    Input& input = world.input();
    if (button == MouseButton::Left) {
        // A repeated state is dropped, so pointer 0 never gets two Downs or two Ups in a row.
        if (down == mouseDown_) return;
        mouseDown_ = down;
        input.QueuePointer(0, down ? PointerPhase::Down : PointerPhase::Up, pixels);
        return;
    }
    if (down && !lookDown_) {
        const TouchTargets t = FindTouchTargets(world);
        if (t.look) {
            lookDown_ = true;
            // The drag starts at the surface's centre, wherever the cursor is; OnMouseMove then
            // adds only the movement to it.
            lookPos_ = t.look->center();
            input.QueuePointer(kLookPointer, PointerPhase::Down, lookPos_);
        }
    } else if (!down && lookDown_) {
        lookDown_ = false;
        input.QueuePointer(kLookPointer, PointerPhase::Up, lookPos_);
    }
}

void InputMapping::OnMouseMove(World& world, Vec2 pixels, Vec2 moved) {
    Input& input = world.input();
    if (mouseDown_) input.QueuePointer(0, PointerPhase::Move, pixels);
    if (lookDown_) {
        lookPos_ += moved;
        input.QueuePointer(kLookPointer, PointerPhase::Move, lookPos_);
    }
}

void InputMapping::OnFinger(World& world, int64_t finger, PointerPhase phase, Vec2 pixels) {
    const int pointer = FingerPointer(finger, phase == PointerPhase::Down);
    if (pointer < 0) return;
    world.input().QueuePointer(pointer, phase, pixels);
    // Frees the number after the Up is queued, so the next finger down can take it.
    if (phase == PointerPhase::Up) fingers_.erase(finger);
}

void InputMapping::Update(World& world) {
    Input& input = world.input();
    // Opposite keys cancel out: A and D together give x = 0, and with nothing else held the stick
    // is released.
    const Vec2 dir{(wasd_[3] ? 1.0f : 0.0f) - (wasd_[1] ? 1.0f : 0.0f), (wasd_[0] ? 1.0f : 0.0f) - (wasd_[2] ? 1.0f : 0.0f)};
    const bool want = dir.x != 0 || dir.y != 0;
    if (!want) {
        if (stickDown_) input.QueuePointer(kStickPointer, PointerPhase::Up, stickPos_);
        stickDown_ = false;
        return;
    }
    const TouchTargets t = FindTouchTargets(world);
    // The stick can vanish while keys are held. The pointer is then lifted at its last position,
    // and a later frame presses again if the stick returns.
    if (!t.stick) {
        if (stickDown_) input.QueuePointer(kStickPointer, PointerPhase::Up, stickPos_);
        stickDown_ = false;
        return;
    }
    const Vec2 centre = t.stick->center(), half = t.stick->size() * 0.5f;
    const Vec2 n = dir.Normalized();
    // The target lies on the ellipse inscribed in the stick's rectangle. W and D with half sizes
    // of 50 give about (35.4, 35.4) from the centre, so a diagonal reaches no further than a
    // single direction.
    const Vec2 target{centre.x + n.x * half.x, centre.y + n.y * half.y};
    if (!stickDown_) {
        stickDown_ = true;
        stickPos_ = centre;
        // The press lands on the centre first, so the Move below is a drag outwards from there in
        // the same frame.
        input.QueuePointer(kStickPointer, PointerPhase::Down, centre);
    }
    // Holding the same keys over an unmoved stick queues nothing more.
    if (!(target == stickPos_)) {
        stickPos_ = target;
        input.QueuePointer(kStickPointer, PointerPhase::Move, target);
    }
}

}  // namespace vl
