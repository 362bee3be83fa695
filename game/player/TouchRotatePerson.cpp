/*
 * Turns the model by the pointer's sideways travel since the previous drag event, so the steps of
 * one drag add up.
 */
#include "game/player/TouchRotatePerson.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeTouchRotatePerson(Registry& registry) {
    registry.AddComponent<TouchRotatePerson>()
        .Field("previousX", &TouchRotatePerson::previousX)
        .Field("currentX", &TouchRotatePerson::currentX)
        .Field("turnAngle", &TouchRotatePerson::turnAngle)
        .Field("modelRotation", &TouchRotatePerson::modelRotation)
        .Field("model", &TouchRotatePerson::model, kRequired);
}

// Without this reset, a new drag would first turn the model by the gap from where the last one
// ended.
void TouchRotatePerson::OnBeginDrag(const PointerEvent& e) { previousX = e.position.x; }

void TouchRotatePerson::OnDrag(const PointerEvent& e) {
    currentX = e.position.x;
    // From x 100 to 113 this gives 13 / -6.5 = -2, and subtracting it below adds 2 degrees.
    turnAngle = (currentX - previousX) / kPixelsPerDegree;
    if (Transform* t = model.get()) {
        modelRotation = t->eulerAngles();
        modelRotation.y -= turnAngle;
        t->SetEulerAngles(modelRotation);
    } else {
        log::Error(object().Path() + " TouchRotatePerson: model is not set; the drag turns nothing");
    }
    previousX = e.position.x;
}

}  // namespace vl
