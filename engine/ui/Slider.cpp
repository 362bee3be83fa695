/*
 * Turns pointer positions into a value and the value into anchors for the fill and handle. A press
 * or drag runs SetFromPointer, SetNormalizedValue and SetValue in turn, which constrains the
 * value, moves the visuals and then notifies. Direct writes to the value are picked up by OnFrame,
 * which corrects and shows them without notifying.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"

namespace vl {

void DescribeSlider(Registry& registry) {
    registry.AddEnum<SliderDirection>({{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    WithSelectableFields(registry.AddComponent<Slider>())
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Method("SetValue", &Slider::SetValue);
}

namespace {
float Along(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void SetAlong(Vec2& v, int axis, float x) { (axis == 0 ? v.x : v.y) = x; }
}  // namespace

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Constrain(float v) const {
    const float hi = std::max(minValue, maxValue);
    // NaN would fail the comparisons of a clamp, so it is replaced before clamping.
    if (std::isnan(v)) v = minValue;
    v = Clamp(v, minValue, hi);
    // Rounding can step outside a fractional range, hence the second clamp: in 0.4 to 2.6, the
    // value 2.6 rounds to 3 and comes back to 2, while 0.4 rounds to 0 and comes up to 1.
    return wholeNumbers ? Clamp(std::round(v), std::ceil(minValue), std::floor(hi)) : v;
}

void Slider::SetValue(float v) {
    const float old = value;
    value = Constrain(v);
    UpdateVisuals();
    if (value != old) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    const float range = std::max(minValue, maxValue) - minValue;
    // An empty range yields 0 instead of dividing by zero.
    return range > 0 ? Clamp01((value - minValue) / range) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (std::max(minValue, maxValue) - minValue) * Clamp01(t));
}

void Slider::OnCreate() {
    Selectable::OnCreate();
    value = Constrain(value);
    UpdateVisuals();
}

void Slider::OnFrame() {
    if (value == shownValue_) return;
    value = Constrain(value);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    shownValue_ = value;
    const int axis = Axis();
    // Reversed directions mirror the position: a value at a quarter of the range gives t = 0.75
    // for RightToLeft, so the fill spans 0.75 to 1 and the handle sits at 0.75.
    const float t = Reversed() ? 1 - normalizedValue() : normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin = {0, 0};
        fill->anchorMax = {1, 1};
        if (Reversed()) SetAlong(fill->anchorMin, axis, t);
        else SetAlong(fill->anchorMax, axis, t);
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin = {0, 0};
        handle->anchorMax = {1, 1};
        SetAlong(handle->anchorMin, axis, t);
        SetAlong(handle->anchorMax, axis, t);
    }
}

bool Slider::TrackRect(UIRect& out) const {
    const SceneObject* track = &object();
    if (handleRect && handleRect->object().parentObject()) track = handleRect->object().parentObject();
    else if (fillRect && fillRect->object().parentObject()) track = fillRect->object().parentObject();
    UIFrame f;
    if (!ComputeUIFrame(*track, f)) return false;
    out = f.screen();
    return true;
}

void Slider::SetFromPointer(Vec2 screen) {
    UIRect track;
    if (!TrackRect(track)) return;
    const int axis = Axis();
    const float length = Along(track.size(), axis);
    if (length <= 0) return;
    // With a track starting at pixel 100, 200 long, a pointer at 160 and a grab offset of 10, t is
    // (160 - 10 - 100) / 200 = 0.25, or 0.75 when reversed.
    float t = (Along(screen, axis) - grabOffset_ - Along(track.min, axis)) / length;
    SetNormalizedValue(Reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    grabOffset_ = 0;
    // Grabbing the handle keeps it under the finger; pressing the track jumps there.
    if (handleRect) {
        const UIRect h = handleRect->screenRect();
        if (h.Contains(e.position)) {
            // Returns without touching the value; later drags subtract this offset, so the handle
            // does not jump to centre itself on the pointer.
            grabOffset_ = Along(e.position - h.center(), Axis());
            return;
        }
    }
    SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace vl
