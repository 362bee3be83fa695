/*
 * Turns an object path into a screen point and plays a pointer gesture there. Press and Drag ask
 * Locate for the point and go on to PressAt or DragAt only if it succeeded. Those two run a frame
 * after each queued event, so one is handled before the next is sent.
 */
#include "harness/UITestDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/UIEventSystem.h"

namespace vl {

UITestDriver::UITestDriver(World& world, FrameRunner runFrame) : world_(world), runFrame_(std::move(runFrame)) {
    if (!runFrame_) runFrame_ = [this] { world_.RunFrame(1.0f / 60.0f); };
}

UIDriveResult UITestDriver::Locate(std::string_view path) const {
    UIDriveResult r;
    const std::string where(path);
    SceneObject* o = world_.FindByPath(path);
    if (!o) {
        r.error = "no object at " + where;
        return r;
    }
    if (!o->activeInHierarchy()) {
        r.error = where + " is not active";
        return r;
    }
    std::optional<Vec2> centre = UIEventSystem::ScreenCenterOf(*o);
    if (!centre) {
        r.error = where + " is not under a canvas";
        return r;
    }
    r.ok = true;
    r.point = *centre;
    // The hit is only reported: an element covering the target doesn't stop the gesture.
    if (const UIEventSystem* ui = world_.Find<UIEventSystem>())
        if (SceneObject* hit = ui->Raycast(r.point)) r.hitPath = hit->Path();
    return r;
}

UIDriveResult UITestDriver::Press(std::string_view path, int pointerId) {
    UIDriveResult r = Locate(path);
    if (r) PressAt(r.point, pointerId);
    return r;
}

UIDriveResult UITestDriver::Drag(std::string_view path, Vec2 delta, int pointerId) {
    UIDriveResult r = Locate(path);
    if (r) DragAt(r.point, delta, pointerId);
    return r;
}

void UITestDriver::PressAt(Vec2 screen, int pointerId) {
    world_.input().QueuePointer(pointerId, PointerPhase::Down, screen);
    runFrame_();
    world_.input().QueuePointer(pointerId, PointerPhase::Up, screen);
    runFrame_();
}

void UITestDriver::DragAt(Vec2 from, Vec2 delta, int pointerId) {
    world_.input().QueuePointer(pointerId, PointerPhase::Down, from);
    runFrame_();
    const int steps = DragSteps(delta);
    for (int k = 1; k <= steps; ++k) {
        // Each point is measured from the start, so rounding doesn't pile up and the last move
        // lands on from + delta.
        world_.input().QueuePointer(pointerId, PointerPhase::Move, from + delta * (static_cast<float>(k) / steps));
        runFrame_();
    }
    world_.input().QueuePointer(pointerId, PointerPhase::Up, from + delta);
    runFrame_();
}

// 60 pixels give ceil(2.4) = 3 moves of 20 pixels. A zero delta still gives 1 move, and past 500
// pixels the cap of 20 makes the steps longer.
int UITestDriver::DragSteps(Vec2 delta) {
    // 25-pixel steps stay clear of the drag threshold and look like a real swipe.
    return std::clamp(static_cast<int>(std::ceil(delta.Length() / 25.0f)), 1, 20);
}

}  // namespace vl
