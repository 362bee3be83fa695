/*
 * Rebinds the object's own button to remove one character from the linked input field per press.
 */
#include "game/menus/ClearButton.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/menus/MenuSupport.h"

namespace vl {

void DescribeClearButton(Registry& registry) {
    registry.AddComponent<ClearButton>()
        .Field("inputField", &ClearButton::inputField, kRequired)
        .Method("DeleteLastCharacter", &ClearButton::DeleteLastCharacter)
        .Needs<Button>();
}

void ClearButton::OnCreate() { button = RebindOwnButton(*this, CallOn(*this, &ClearButton::DeleteLastCharacter)); }

void ClearButton::DeleteLastCharacter() {
    InputField* field = inputField.get();
    if (!field) {
        ReportMissing(*this, &object(), "inputField is not set");
        return;
    }
    // Leaves before SetText, so a press on an empty field sets nothing.
    if (field->text.empty()) return;
    // Our text is UTF-8, so the last character is the last code point.
    std::string text = field->text;
    // Whole code points go at once: "né" takes 3 bytes and becomes "n", 1 byte, never a cut-off
    // sequence.
    Utf8PopBack(text);
    field->SetText(std::move(text));
}

}  // namespace vl
