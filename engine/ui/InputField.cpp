/*
 * Edits a single line of UTF-8 text. Typed input is sanitized and cut to the room left, Backspace
 * drops one code point, and both go through SetText, which applies the limit, refreshes the
 * visuals and notifies if the text differs. Focus is held by the UIEventSystem rather than the
 * field, so taking or giving it up goes through SetFocus there.
 */
#include "engine/ui/InputField.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UIEventSystem.h"

namespace vl {

void DescribeInputField(Registry& registry) {
    WithSelectableFields(registry.AddComponent<InputField>())
        .Field("text", &InputField::text)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Method("SetText", &InputField::SetText)
        .Method("Backspace", &InputField::Backspace)
        .Method("ActivateInputField", &InputField::ActivateInputField)
        .Method("DeactivateInputField", &InputField::DeactivateInputField);
}

// ---------------------------------------------------------------- UTF-8

namespace {

// Length of the well-formed sequence starting at s[i] (its code point in `cp`), or 0.
size_t DecodeAt(std::string_view s, size_t i, char32_t& cp) {
    // Plain char may be signed, which would break the range comparisons on lead bytes.
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    size_t n;
    if (lead < 0x80) {
        cp = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        // Leads 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
        n = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        cp = lead & 0x07;
    } else return 0;
    // A sequence cut off by the end of the string is invalid; this check also keeps the loop below
    // in bounds.
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3F);
    }
    // Indexed by sequence length, this rejects overlong forms: E0 80 80 decodes to 0, below the
    // 0x800 that three bytes require. Surrogates and values past 0x10FFFF are refused too.
    const char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

size_t Utf8Length(std::string_view s) {
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++count) {
        char32_t cp;
        const size_t n = DecodeAt(s, i, cp);
        // Stepping one byte past an invalid one guarantees progress. Utf8Truncate counts the same
        // way, so the two agree on lengths.
        i += n ? n : 1;
    }
    return count;
}

std::string Utf8Sanitize(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        const size_t n = DecodeAt(s, i, cp);
        if (!n) {
            ++i;
            continue;
        }
        const bool control = cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
        if (!control) out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

void Utf8PopBack(std::string& s) {
    if (s.empty()) return;
    // Backs up over at most three continuation bytes to a possible lead. For C3 A9, i moves from 1
    // to 0, the decoded length 2 matches the tail, and both bytes go.
    size_t i = s.size() - 1;
    while (i > 0 && s.size() - i < 4 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    char32_t cp;
    // A broken tail goes one byte at a time.
    if (DecodeAt(s, i, cp) != s.size() - i) i = s.size() - 1;
    s.erase(i);
}

std::string Utf8Truncate(std::string_view s, size_t max) {
    size_t i = 0;
    for (size_t count = 0; i < s.size() && count < max; ++count) {
        char32_t cp;
        const size_t n = DecodeAt(s, i, cp);
        i += n ? n : 1;
    }
    return std::string(s.substr(0, i));
}

// ---------------------------------------------------------------- field

bool InputField::isFocused() const {
    const auto* ui = world().Find<UIEventSystem>();
    return ui && ui->focusedInputField() == this;
}

void InputField::ActivateInputField() {
    if (IsInteractable()) world().Install<UIEventSystem>().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (isFocused()) world().Get<UIEventSystem>().SetFocus(nullptr);
}

void InputField::EndEdit() { onEndEdit.Invoke(text); }

void InputField::SetTextWithoutNotify(std::string t) {
    text = characterLimit > 0 ? Utf8Truncate(t, static_cast<size_t>(characterLimit)) : std::move(t);
    UpdateVisuals();
}

void InputField::SetText(std::string t) {
    // The comparison uses the text after truncation, so typing into a full field or setting an
    // equal string raises no event.
    const std::string old = text;
    SetTextWithoutNotify(std::move(t));
    if (text != old) onValueChanged.Invoke(text);
}

void InputField::AppendTyped(std::string_view utf8) {
    std::string typed = Utf8Sanitize(utf8);
    if (characterLimit > 0) {
        const size_t length = Utf8Length(text);
        const size_t limit = static_cast<size_t>(characterLimit);
        // Testing length first prevents limit - length from wrapping around when the text already
        // exceeds the limit. With a limit of 5 and 3 characters present, 2 more fit.
        typed = length >= limit ? std::string() : Utf8Truncate(typed, limit - length);
    }
    if (!typed.empty()) SetText(text + typed);
}

void InputField::Backspace() {
    if (text.empty()) return;
    // Works on a copy, since SetText compares against the current text and would see no change if
    // it were edited in place.
    std::string t = text;
    Utf8PopBack(t);
    SetText(std::move(t));
}

void InputField::UpdateVisuals() {
    shownText_ = text;
    if (Text* label = textComponent.get()) label->text = text;
    if (SceneObject* hint = placeholder.get()) hint->SetActive(text.empty());
}

void InputField::OnCreate() {
    Selectable::OnCreate();
    // Applies the limit to the text the field starts with and fills the label, without raising
    // onValueChanged.
    SetTextWithoutNotify(text);
}

void InputField::OnFrame() {
    // shownText_ holds the text last pushed to the label, so a direct write is picked up here,
    // though without the limit or an event.
    if (text != shownText_) UpdateVisuals();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

}  // namespace vl
