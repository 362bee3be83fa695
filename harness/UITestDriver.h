#pragma once
// Presses and drags UI elements through the real pointer routing, as a finger would:
// events are queued on the world's input and delivered by the frames the driver runs.
// Tests and the headless runner's "press PATH" and "drag PATH DX DY" use it.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace vl {

class World;

struct UIDriveResult {
    bool ok = false;
    std::string error;    // why nothing was sent ("no object at /Canvas/Play")
    Vec2 point;           // screen pixels where the pointer went down
    std::string hitPath;  // what the routing hit there ("" when nothing), which may cover the element
    explicit operator bool() const { return ok; }
};

class UITestDriver {
public:
    using FrameRunner = std::function<void()>;
    // Runs `runFrame` for each frame; by default one 1/60 s frame of `world`.
    explicit UITestDriver(World& world, FrameRunner runFrame = {});

    // Pointer down (one frame), then up (one frame) at the centre of the object at `path`.
    // An unknown path, an inactive object or one not under a canvas is an error and sends nothing.
    UIDriveResult Press(std::string_view path, int pointerId = 0);
    // Down at the centre, moves along `delta` pixels (one frame each), up at the end.
    UIDriveResult Drag(std::string_view path, Vec2 delta, int pointerId = 0);

    void PressAt(Vec2 screen, int pointerId = 0);
    void DragAt(Vec2 from, Vec2 delta, int pointerId = 0);

    // Moves a drag of `delta` is cut into: steps stay well over the drag threshold.
    static int DragSteps(Vec2 delta);

private:
    UIDriveResult Locate(std::string_view path) const;
    World& world_;
    FrameRunner runFrame_;
};

}  // namespace vl
