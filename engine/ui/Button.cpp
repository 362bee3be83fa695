#include "engine/ui/Button.h"

namespace vl {

[[maybe_unused]] static const auto kButtonType =
    WithSelectableFields(RegisterComponent<Button>("Button")).Field("onClick", &Button::onClickCalls).Method("Press", &Button::Press);

void Button::Press() {
    if (!IsInteractable()) return;
    onClickCalls.Invoke();
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace vl
