/*
 * Answers two separate questions about a browser key event: a table search finds the engine key
 * for its position, and a UTF-8 length check tells whether it typed one character. W can be both a
 * key press and text.
 */
#include "app/web/WebKeys.h"

#include <utility>

namespace vl {

Key KeyFromDomCode(std::string_view code) {
    // BrowserBack shares Escape's key, so OnKey takes both as a step back.
    static constexpr std::pair<std::string_view, Key> kCodes[] = {
        {"ShiftLeft", Key::LeftShift},
        {"ShiftRight", Key::RightShift},
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"Enter", Key::Enter},
        {"NumpadEnter", Key::Enter},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"KeyW", Key::W},
        {"KeyA", Key::A},
        {"KeyS", Key::S},
        {"KeyD", Key::D},
        {"KeyE", Key::E},
        {"KeyF", Key::F},
        {"KeyQ", Key::Q},
        {"KeyR", Key::R},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"BrowserBack", Key::Escape},
    };
    for (const auto& [name, key] : kCodes)
        if (name == code) return key;
    return Key::None;
}

bool IsTypedCharacter(std::string_view key) {
    if (key.empty()) return false;
    const unsigned char lead = static_cast<unsigned char>(key[0]);
    // The lead byte gives the character's UTF-8 length: "ж" starts with 0xD0, so 2, matching its
    // size; "Shift" gives 1 against 5 bytes. A stray continuation byte gives 0, which no non-empty
    // key matches.
    const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 :
                                        lead >= 0xE0     ? 3 :
                                        lead >= 0xC0     ? 2 :
                                                           0;
    return length == key.size() && lead >= 0x20 && lead != 0x7F;
}

}  // namespace vl
