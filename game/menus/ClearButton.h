#pragma once
// A backspace key for a text input field.
#include "engine/core/Engine.h"

namespace vl {

class Button;
class InputField;

class ClearButton : public Component {
public:
    // Scene settings.
    Ref<InputField> inputField;  // the field it edits

    // Run-time state.
    Ref<Button> button;  // the button on this object, found at creation

    void OnCreate() override;

    // Removes the last character of the field's text; an empty text stays empty.
    void DeleteLastCharacter();
};

}  // namespace vl
