/*
 * Turns pointer drags on the base image into a direction vector that others read through
 * GetHorizontal and GetVertical. The stick is registered with TouchControls while enabled, and
 * OnStart finds the images that the drag handlers use. Until those are found, a drag changes
 * nothing.
 */
#include "game/player/JoystickPlayerController.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace vl {

void DescribeJoystickPlayerController(Registry& registry) {
    registry.AddComponent<JoystickPlayerController>()
        .Field("background", &JoystickPlayerController::background)
        .Field("knob", &JoystickPlayerController::knob)
        .Field("inputVector", &JoystickPlayerController::inputVector)
        .Needs<Image>()
        .Check([](const JoystickPlayerController& stick, SceneReport& report) {
            Transform* knob = stick.transform().GetChild(0);
            if (!knob || !knob->object().GetComponent<Image>()) report(stick.object(), stick.typeName(), "needs a knob: an Image on child 0");
        });
}

// A host without a touch screen drives the stick with W/A/S/D (engine/input/TouchControls.h).
void JoystickPlayerController::OnEnable() { world().Install<TouchControls>().Add(*this, *this); }

void JoystickPlayerController::OnDisable() {
    // Uses Find, not Install, so that disabling the stick never creates the controls just to leave
    // them.
    if (TouchControls* controls = world().Find<TouchControls>()) controls->Remove(*this);
}

void JoystickPlayerController::OnStart() {
    background = GetComponent<Image>();
    Transform* first = transform().GetChild(0);
    knob = first ? first->object().GetComponent<Image>() : nullptr;
}

void JoystickPlayerController::OnDrag(const PointerEvent& e) {
    const RectTransform* base = background ? background->GetComponent<RectTransform>() : nullptr;
    if (!base) return;
    Vec2 local;
    if (!base->ScreenPointToLocalPoint(e.position, local)) return;
    const Vec2 size = base->size();
    // A rect with no width or height has no range to read: the stick stays as it is.
    if (size.x <= 0 || size.y <= 0) return;
    // On a 200 by 200 base with a centred pivot, a finger at (50, 0) gives (0.5, 0) and puts the
    // knob at (50, 0). A finger in the corner at (100, 100) gives (1, 1), which is scaled to about
    // (0.71, 0.71), so the knob stops near (71, 71).
    inputVector = {2 * local.x / size.x, 2 * local.y / size.y};
    if (inputVector.Length() > 1) inputVector = inputVector.Normalized();
    PlaceKnob({inputVector.x * size.x * 0.5f, inputVector.y * size.y * 0.5f});
}

void JoystickPlayerController::OnPointerUp(const PointerEvent&) {
    inputVector = {};
    PlaceKnob({0, 0});
}

void JoystickPlayerController::PlaceKnob(Vec2 anchored) {
    if (!knob) return;
    if (auto* rect = knob->GetComponent<RectTransform>()) rect->anchoredPosition = anchored;
}

}  // namespace vl
