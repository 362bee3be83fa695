#pragma once
// A drag surface that turns a transform about its vertical axis when dragged
// sideways: 6.5 pixels to the right turn it one degree to the right.
#include "engine/core/Engine.h"

namespace vl {

class TouchRotatePerson : public Component {
public:
    float previousX = 0;   // pixels, pointer x at the previous drag event
    float currentX = 0;    // pixels, pointer x at the current drag event
    float turnAngle = 0;   // degrees computed by the last drag event
    Vec3 modelRotation;    // Euler degrees last written to model
    Ref<Transform> model;  // what is turned

    static constexpr float kPixelsPerDegree = -6.5f;

    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
};

}  // namespace vl
