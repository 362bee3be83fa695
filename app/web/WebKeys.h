#pragma once
// Browser keyboard events to engine keys: by the key's position (KeyboardEvent.code), so
// W/A/S/D stay put on any layout, as on the desktop.
#include <string_view>

#include "engine/input/Input.h"

namespace vl {

Key KeyFromDomCode(std::string_view code);
// True for a KeyboardEvent.key that is one printable character ("a", "ж", " "), not a
// named key ("Shift", "Enter").
bool IsTypedCharacter(std::string_view key);

}  // namespace vl
