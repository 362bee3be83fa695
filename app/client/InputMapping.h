#pragma once
// A window's input to the engine's input, the same in every host with a screen: keys, the
// mouse as pointer 0, every finger as its own pointer, typed text. The host turns its own
// events (SDL's, the browser's) into these calls, in drawable pixels with the origin at the
// bottom-left. Without a touch screen to hold the game's on-screen stick and look surface,
// W/A/S/D press and drag the stick and moving the mouse with the right button held drags
// the look surface, as a thumb would.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace vl {

// Where the game's touch controls are on the screen this frame.
struct TouchTargets {
    std::optional<UIRect> stick;  // the on-screen joystick's base
    std::optional<UIRect> look;   // the drag-to-look surface
};
// The live VirtualStick and LookSurface the world's TouchControls knows (no walk of the scene).
TouchTargets FindTouchTargets(const World& world);

enum class MouseButton { Left,
                         Right };

class InputMapping {
public:
    static constexpr int kStickPointer = 90;  // pointer ids of the emulated thumbs
    static constexpr int kLookPointer = 91;

    // Queues a key; a held key's repeats press nothing. True for a press of Escape (the
    // phone's back button), which the host answers.
    bool OnKey(World& world, Key key, bool down, bool repeat);
    void OnText(World& world, const std::string& utf8);
    void OnMouseButton(World& world, MouseButton button, bool down, Vec2 pixels);
    // `moved`: the movement since the last motion, in drawable pixels, y up.
    void OnMouseMove(World& world, Vec2 pixels, Vec2 moved);
    // A finger id of the host's; a move or lift of a finger that never went down is ignored.
    void OnFinger(World& world, int64_t finger, PointerPhase phase, Vec2 pixels);
    // Once a frame, before the world's frame: moves the emulated stick after W/A/S/D.
    void Update(World& world);

private:
    int FingerPointer(int64_t id, bool allocate);

    bool mouseDown_ = false;
    std::unordered_map<int64_t, int> fingers_;
    bool wasd_[4] = {};  // W, A, S, D held
    bool stickDown_ = false;
    Vec2 stickPos_;
    bool lookDown_ = false;
    Vec2 lookPos_;
};

}  // namespace vl
