/*
 * Queues host events as they arrive and turns them into one frame's state in BeginFrame. Key
 * events replay in order against held_, which lasts across frames, while down_ and up_ are rebuilt
 * each time. Pointers and text move over whole, so whatever is queued after BeginFrame waits for
 * the next one.
 */
#include "engine/input/Input.h"

#include <array>
#include <cmath>

#include "engine/platform/Log.h"

namespace vl {
namespace {
// Indexed by Key's value, so the order must match the enum.
constexpr std::array<std::string_view, static_cast<int>(Key::Count)> kNames = {
    "None", "LeftShift", "RightShift", "Space", "Escape", "Enter", "Backspace", "Tab",
    "W", "A", "S", "D", "E", "F", "Q", "R", "Up", "Down", "Left", "Right"};
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Key>(i);
    return Key::None;
}

std::string_view KeyName(Key key) { return kNames[static_cast<int>(key)]; }

void Input::QueueKey(Key key, bool down) { queuedKeys_.push_back({key, down}); }
void Input::QueuePointer(int id, PointerPhase phase, Vec2 pos) {
    // A host's bad event must not reach hit tests and drag deltas as NaN.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y)) {
        if (!refusedNonFinite_)
            log::Error(
                "Input: ignored a pointer event at a position that is not a finite number (further ones are "
                "ignored silently)");
        refusedNonFinite_ = true;
        return;
    }
    queuedPointers_.push_back({id, phase, pos});
}
void Input::QueueText(std::string utf8) { queuedText_ += utf8; }

void Input::BeginFrame() {
    for (auto& d : down_) d = false;
    for (auto& u : up_) u = false;
    // A press and release queued between two frames set both down_ and up_ but leave held_ false,
    // so a quick tap still shows.
    for (const KeyEvent& e : queuedKeys_) {
        int i = Index(e.key);
        if (e.down && !held_[i]) down_[i] = true;  // key repeat does not count again
        if (!e.down && held_[i]) up_[i] = true;
        held_[i] = e.down;
    }
    queuedKeys_.clear();
    // Swapping, then clearing, drops the previous frame's events while both vectors keep their
    // memory.
    framePointers_.swap(queuedPointers_);
    queuedPointers_.clear();
    frameText_.swap(queuedText_);
    queuedText_.clear();
}

float Input::GetAxis(std::string_view axis) const {
    auto pair = [this](Key neg, Key neg2, Key pos, Key pos2) {
        // Opposite keys cancel to 0; A and Left together still give -1.
        float v = 0;
        if (GetKey(pos) || GetKey(pos2)) v += 1;
        if (GetKey(neg) || GetKey(neg2)) v -= 1;
        return v;
    };
    if (axis == "Horizontal") return pair(Key::A, Key::Left, Key::D, Key::Right);
    if (axis == "Vertical") return pair(Key::S, Key::Down, Key::W, Key::Up);
    return 0;
}

}  // namespace vl
