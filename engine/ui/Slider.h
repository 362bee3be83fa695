#pragma once
// A slider: a value between minValue and maxValue, set by pressing or dragging along
// its track. The fill rect stretches from the start to the value; the handle sits at it.
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace vl {

enum class SliderDirection { LeftToRight,
                             RightToLeft,
                             BottomToTop,
                             TopToBottom };

class Slider final : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;         // [Limit: >= minValue]
    float value = 0;            // kept in minValue..maxValue; read it directly, set it with SetValue
    bool wholeNumbers = false;  // round the value to integers
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // anchors follow the value; optional
    Ref<RectTransform> handleRect;  // anchored at the value; its parent's rect is the track
    Event<float> onValueChanged;    // after the value changed, with the new value

    // Clamps (and rounds with wholeNumbers); notifies only when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void OnCreate() override;
    void OnFrame() override;  // keeps the fill and handle in step with direct writes of `value`
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;

private:
    float Constrain(float v) const;
    void UpdateVisuals();
    // The track on the screen: the handle's parent rect, else the fill's, else the slider's own.
    bool TrackRect(UIRect& out) const;
    void SetFromPointer(Vec2 screen);
    bool Reversed() const;
    int Axis() const;

    float shownValue_ = 0;
    float grabOffset_ = 0;  // pixels from the handle centre where it was grabbed
};

}  // namespace vl
