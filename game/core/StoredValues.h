#pragma once
// Stored values written or read past SaveManager's write switch: flags the game
// keeps whatever the switch says (an unlocked level, a rewarded character).
#include <cstdint>
#include <string>

namespace vl {

// prefix + key, written straight to the store: not subject to the SaveManager write switch.
void WriteStoredInt(const std::string& key, std::int32_t value);
// Whether prefix + key exists in the store, whatever its value and type.
bool StoredKeyExists(const std::string& key);

}  // namespace vl
