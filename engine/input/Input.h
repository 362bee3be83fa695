#pragma once
// Keyboard, axes and pointers. The host queues raw events at any time between
// frames; BeginFrame (phase 4 of the frame) turns them into this frame's state.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace vl {

enum class Key {
    None,
    LeftShift,
    RightShift,
    Space,
    Escape,
    Enter,
    Backspace,
    Tab,
    W,
    A,
    S,
    D,
    E,
    F,
    Q,
    R,
    Up,
    Down,
    Left,
    Right,
    Count
};
Key KeyFromName(std::string_view name);  // "LeftShift", "W", "Space", ...; Key::None if unknown
std::string_view KeyName(Key key);

// What a pointer handler receives. Positions are in screen pixels, origin bottom-left.
struct PointerEvent {
    int pointerId = 0;   // 0 = mouse or first touch
    Vec2 position;       // where the pointer is now
    Vec2 delta;          // movement since the previous event of this pointer
    Vec2 pressPosition;  // where it went down
};

enum class PointerPhase { Down,
                          Move,
                          Up };
struct PointerInput {
    int pointerId = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
};

class Input {
public:
    // Host side: queue raw events.
    void QueueKey(Key key, bool down);
    void QueuePointer(int pointerId, PointerPhase phase, Vec2 position);
    void QueueText(std::string utf8);
    void SetScreenSize(Vec2 pixels) { screenSize_ = pixels; }

    // Called once per frame by the world.
    void BeginFrame();

    // Game side.
    bool GetKeyDown(Key key) const { return down_[Index(key)]; }  // went down this frame
    bool GetKey(Key key) const { return held_[Index(key)]; }      // held
    bool GetKeyUp(Key key) const { return up_[Index(key)]; }      // went up this frame
    // "Horizontal" (A/D, Left/Right) and "Vertical" (S/W, Down/Up): -1, 0 or 1. Unknown axis: 0.
    float GetAxis(std::string_view axis) const;
    // This frame's pointer events in arrival order (for the UI router).
    const std::vector<PointerInput>& pointerEvents() const { return framePointers_; }
    const std::string& textTyped() const { return frameText_; }
    Vec2 screenSize() const { return screenSize_; }

private:
    static int Index(Key k) { return static_cast<int>(k); }
    struct KeyEvent {
        Key key;
        bool down;
    };
    std::vector<KeyEvent> queuedKeys_;
    std::vector<PointerInput> queuedPointers_, framePointers_;
    std::string queuedText_, frameText_;
    bool held_[static_cast<int>(Key::Count)] = {};
    bool down_[static_cast<int>(Key::Count)] = {};
    bool up_[static_cast<int>(Key::Count)] = {};
    Vec2 screenSize_{1920, 1080};
    bool refusedNonFinite_ = false;  // told the log once
};

}  // namespace vl
