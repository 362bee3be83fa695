#pragma once
// Base of the widgets a player operates (buttons, sliders, input fields): whether
// they react, and the tint their target graphic shows for the current state.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Graphic.h"

namespace vl {

enum class SelectableState { Normal,
                             Pressed,
                             Disabled };

class Selectable : public Component {
public:
    bool interactable = true;            // false: presses, drags and typing are ignored
    Ref<Graphic> targetGraphic;          // tinted by state; the graphic on this object when not set
    Color normalColor = Color::White();  // tints multiply the graphic's own colour
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // `interactable`, enabled on an active object, and no enclosing canvas group locks it.
    bool IsInteractable() const;
    // Disabled when not interactable; Pressed while a pointer that went down on it is held.
    SelectableState state() const;
    Color stateTint() const;

    void OnCreate() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    std::vector<int> pressedBy_;  // pointer ids held down on this widget
};

// The scene fields every selectable widget shares, for its registration line.
template <class T>
TypeBuilder<T> WithSelectableFields(TypeBuilder<T> type) {
    return type.Field("interactable", &T::interactable)
        .Field("targetGraphic", &T::targetGraphic)
        .Field("normalColor", &T::normalColor)
        .Field("pressedColor", &T::pressedColor)
        .Field("disabledColor", &T::disabledColor);
}

}  // namespace vl
