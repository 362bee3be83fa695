/*
 * Gives a control's own screen rect, treating a zero or negative width or height as none.
 */
#include "engine/input/TouchControls.h"

namespace vl {

std::optional<UIRect> OwnTouchRect(const Component& control) {
    const RectTransform* rt = control.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    const UIRect r = rt->screenRect();
    if (r.size().x <= 0 || r.size().y <= 0) return std::nullopt;
    return r;
}

}  // namespace vl
