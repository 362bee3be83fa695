/*
 * Writes and looks up prefixed keys directly in the current world's store, so a world must exist
 * before either function is called.
 */
#include "game/core/StoredValues.h"

#include "engine/core/World.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/SaveManager.h"

namespace vl {

void WriteStoredInt(const std::string& key, std::int32_t value) {
    World::Current()->store().SetInt(SaveManager::GetKeyPrefix() + key, value);
}

bool StoredKeyExists(const std::string& key) {
    return World::Current()->store().HasKey(SaveManager::GetKeyPrefix() + key);
}

}  // namespace vl
