#pragma once
// SDL events to the engine's input: keys by physical position (W/A/S/D stay put on any
// keyboard layout), the mouse as pointer 0, every finger as its own pointer, typed text.
// On a desktop there is no touch screen to hold the game's on-screen stick and look surface,
// so W/A/S/D press and drag the stick and moving the mouse with the right button held drags
// the look surface, as a thumb would.
#include <SDL.h>

#include <optional>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace vl {

// Where the game's touch controls are on the screen this frame.
struct TouchTargets {
    std::optional<UIRect> stick;  // the on-screen joystick's base
    std::optional<UIRect> look;   // the drag-to-look surface
};
// Finds them by component type: the joystick ("JoystickPlayerController") and the look
// surface ("SwipePlayerController") on active objects under a canvas.
TouchTargets FindTouchTargets(const World& world);

Key KeyFromScancode(SDL_Scancode code);

class InputMapping {
public:
    static constexpr int kStickPointer = 90;  // pointer ids of the emulated thumbs
    static constexpr int kLookPointer = 91;

    // Queues what the event means into the world's input. Window coordinates are turned into drawable
    // pixels with the origin at the bottom-left. Returns true for a key press of Escape.
    bool HandleEvent(const SDL_Event& e, World& world, int windowW, int windowH, int drawableW, int drawableH);
    // Once a frame, before the world's frame: moves the emulated stick after W/A/S/D.
    void Update(World& world);

private:
    Vec2 ToPixels(float wx, float wy, int windowW, int windowH, int drawableW, int drawableH) const;
    int FingerPointer(SDL_FingerID id, bool allocate);

    bool mouseDown_ = false;
    std::unordered_map<SDL_FingerID, int> fingers_;
    bool wasd_[4] = {};  // W, A, S, D held
    bool stickDown_ = false;
    Vec2 stickPos_;
    bool lookDown_ = false;
    Vec2 lookPos_;
};

}  // namespace vl
