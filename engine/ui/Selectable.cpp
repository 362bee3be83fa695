/*
 * Derives a widget's state and tint on demand from its flags and the pointer ids held on it, so no
 * stored state needs refreshing when a canvas group or an enabled flag changes.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"

namespace vl {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupStateOf(object()).interactable;
}

SelectableState Selectable::state() const {
    // Checked first, so a widget locked while held shows Disabled, not Pressed.
    if (!IsInteractable()) return SelectableState::Disabled;
    return pressedBy_.empty() ? SelectableState::Normal : SelectableState::Pressed;
}

Color Selectable::stateTint() const {
    switch (state()) {
        case SelectableState::Pressed: return pressedColor;
        case SelectableState::Disabled: return disabledColor;
        default: return normalColor;
    }
}

void Selectable::OnCreate() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() { pressedBy_.clear(); }

void Selectable::OnPointerDown(const PointerEvent& e) {
    // An id is stored once; with two fingers down, the widget stays Pressed until both lift.
    if (IsInteractable() && std::find(pressedBy_.begin(), pressedBy_.end(), e.pointerId) == pressedBy_.end())
        pressedBy_.push_back(e.pointerId);
}

void Selectable::OnPointerUp(const PointerEvent& e) { std::erase(pressedBy_, e.pointerId); }

}  // namespace vl
