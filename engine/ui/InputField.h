#pragma once
// A single-line text input. A press focuses it; while focused it takes the text the
// player types (the host queues it on the input) and the Backspace key. Enter, a press
// elsewhere, or disabling the field ends the edit.
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vl {

class InputField final : public Selectable {
public:
    std::string text;              // UTF-8; set it with SetText to notify and respect the limit
    int characterLimit = 0;        // characters (code points); 0 = no limit
    Ref<Text> textComponent;       // label that shows the text
    Ref<SceneObject> placeholder;  // shown while the text is empty
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    bool isFocused() const;
    void ActivateInputField();    // takes the keyboard focus
    void DeactivateInputField();  // ends the edit (onEndEdit) if focused

    // Applies the character limit; notifies when the text changes.
    void SetText(std::string t);
    void SetTextWithoutNotify(std::string t);
    // Typed text, as the player's keyboard delivers it: control characters and invalid
    // UTF-8 are dropped; characters past the limit are ignored.
    void AppendTyped(std::string_view utf8);
    // Removes the last character (code point); an empty text stays empty.
    void Backspace();

    void OnCreate() override;
    void OnFrame() override;  // keeps the label in step with direct writes of `text`
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& e) override;

private:
    friend class UIEventSystem;
    void EndEdit();  // called by the event system when the focus moves away
    void UpdateVisuals();
    std::string shownText_;
};

// UTF-8 helpers used by text input.
size_t Utf8Length(std::string_view s);                     // code points; invalid bytes count as one each
std::string Utf8Sanitize(std::string_view s);              // drops invalid sequences and control characters
void Utf8PopBack(std::string& s);                          // removes the last code point
std::string Utf8Truncate(std::string_view s, size_t max);  // at most `max` code points

}  // namespace vl
