/*
 * Runs a button's click: pointer clicks and the registered Press method share one path, which does
 * nothing unless the button is interactable.
 */
#include "engine/ui/Button.h"

namespace vl {

void DescribeButton(Registry& registry) {
    WithSelectableFields(registry.AddComponent<Button>())
        .Field("onClick", &Button::onClickCalls)
        .Method("Press", &Button::Press);
}

void Button::Press() {
    if (!IsInteractable()) return;
    onClickCalls.Invoke();
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEvent&) { Press(); }

}  // namespace vl
