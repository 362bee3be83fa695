#pragma once
// Small pieces the menu screens share: clearing a button, stored keys written
// straight to the store, and the locked/open look of a level entry.
//
// A level entry is an object with its own button; its child 1 is the lock overlay,
// which carries the button that asks for a rewarded unlock. Opening an entry makes
// its button interactable and hides the overlay; nothing locks an entry again.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

class Button;

// Removes every click listener, the calls authored in the scene included.
void ClearClickListeners(Button& button);

// A click handler that calls owner.method(args...) while the owner exists: the
// handler records the owner and the arguments (a row index, a level number).
template <class C, class... P, class... A>
std::function<void()> CallOn(C& owner, void (C::*method)(P...), A... args) {
    return [keep = Ref<C>(&owner), method, args...] {
        if (C* o = keep.get()) (o->*method)(args...);
    };
}

// The button on the owner's own object, its listeners all removed and `handler`
// bound instead; nullptr (with an error line) when the object has no button.
Button* RebindOwnButton(Component& owner, std::function<void()> handler);

// prefix + key, written straight to the store: not subject to the SaveManager write switch.
void WriteStoredInt(const std::string& key, std::int32_t value);
// Whether prefix + key exists in the store, whatever its value and type.
bool StoredKeyExists(const std::string& key);

// The button on `object`, or nullptr with an error line naming what `owner` expected.
Button* RequireButton(SceneObject& object, const Component& owner);
// The button on child `index` of `object`, or nullptr with an error line.
Button* RequireChildButton(SceneObject& object, int index, const Component& owner);
// The named direct child (inactive included), or nullptr with an error line.
SceneObject* RequireChild(SceneObject& object, const std::string& name, const Component& owner);
// The component on `object`, or nullptr with an error line.
template <class T>
T* RequireComponent(SceneObject& object, const Component& owner);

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
                         const std::string& flag, const Component& owner);

// ---- templates ----

void ReportMissing(const Component& owner, const SceneObject* where, const std::string& what);

template <class T>
T* RequireComponent(SceneObject& object, const Component& owner) {
    T* c = object.GetComponent<T>();
    if (!c) ReportMissing(owner, &object, "no " + TypeNameOf<T>());
    return c;
}

}  // namespace vl
