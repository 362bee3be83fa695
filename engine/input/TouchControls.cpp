#include "engine/input/TouchControls.h"

#include <algorithm>

namespace vl {

void TouchControls::Add(Component& component, TouchControl& control) {
    Remove(component);
    entries_.push_back({Ref<Component>(&component), &control});
}

void TouchControls::Remove(const Component& component) {
    std::erase_if(entries_, [&](const Entry& e) { return !e.component || e.component.get() == &component; });
}

std::optional<UIRect> OwnTouchRect(const Component& control) {
    const RectTransform* rt = control.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    const UIRect r = rt->screenRect();
    if (r.size().x <= 0 || r.size().y <= 0) return std::nullopt;
    return r;
}

}  // namespace vl
