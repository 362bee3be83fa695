#pragma once
// The on-screen stick, on its base image. A drag reads the finger's place in the
// base's rect: with the pivot centred it is ±1 at the edges, the length is capped
// at 1, and the knob (the base's first child) follows the finger up to the edge of
// the ellipse inscribed in the base. Releasing centres it.
#include "engine/core/Engine.h"
#include "engine/input/TouchControls.h"

namespace vl {

class Image;

class JoystickPlayerController : public Component, public VirtualStick {
public:
    Ref<Image> background;  // the base, on the same object; found at start
    Ref<Image> knob;        // the handle, on the base's first child; found at start
    Vec2 inputVector;       // each component in -1..1, length at most 1; zero when released

    float GetHorizontal() const { return inputVector.x; }
    float GetVertical() const { return inputVector.y; }

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    std::optional<UIRect> TouchRect() const override { return OwnTouchRect(*this); }

private:
    void PlaceKnob(Vec2 anchored);
};

}  // namespace vl
