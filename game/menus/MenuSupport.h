#pragma once
// The locked/open look of the menus' level entries. (What every component shares,
// finding what the scene gave, buttons and stored flags, is in game/core.)
//
// A level entry is an object with its own button; its child 1 is the lock overlay,
// which carries the button that asks for a rewarded unlock. Opening an entry makes
// its button interactable and hides the overlay; nothing locks an entry again.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/SceneSupport.h"
#include "game/core/StoredKeys.h"

namespace vl {

// Makes the entry's own button interactable and deactivates its overlay (child 1).
void OpenLevelEntry(SceneObject& entry, const Component& owner);

// Reads the level number of an entry; false (with an error line) when the entry lacks its component.
using LevelNumberOf = std::function<bool(SceneObject& entry, int& levelNumber)>;

// Entries 1.. of a list: binds each overlay's button to a rewarded video whose
// reward runs `unlock` with the entry's level number. Entry 0 is never locked.
void BindLockOverlays(const std::vector<Ref<SceneObject>>& entries, const LevelNumberOf& numberOf,
                      Component& owner, std::function<void(int)> unlock);
// Entries 1..: opens those whose flag `flag` + N holds exactly 1.
void OpenUnlockedEntries(const std::vector<Ref<SceneObject>>& entries, const LevelNumberOf& numberOf,
                         const StoredKey<std::int32_t>& flag, const Component& owner);

}  // namespace vl
