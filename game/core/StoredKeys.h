#pragma once
// Every key the game stores, in one table: its name, type, default, who writes it and
// whether SaveManager's write switch (writesDisabled) holds the write back. Code reads
// and writes keys only through these entries and SaveManager (Get, Set, Has); a new key
// is one new line in VL_STORED_KEYS.
//
// The stored key is SaveManager's keyPrefix + name, and for a numbered family
// keyPrefix + name + N in decimal ("level" + 3 -> "level3"). Names and types are what
// progress files already hold: never rename a key or change its type.
#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace vl {

// Whether writesDisabled drops a write of the key.
enum class WriteSwitch {
    Applies,   // every write is dropped while writes are disabled
    Ignored,   // every write lands whatever the switch says (progress the player earned)
    PerWrite,  // the key has writes of both kinds: each writer says which it is
};

template <class T>
struct StoredEntry;

template <class T>
struct StoredKey {
    std::string_view name;  // after the prefix; for a family, the stem before N
    T defaultValue;         // what a read of an absent key gives
    bool numbered;          // a family: name + N
    WriteSwitch writeSwitch;

    // One key of a family: name + N.
    StoredEntry<T> operator[](int n) const;
};

// One key as SaveManager reads and writes it: a single key, or one key of a family.
template <class T>
struct StoredEntry {
    std::string name;  // after the prefix
    T defaultValue;
    WriteSwitch writeSwitch;

    StoredEntry(std::string n, T d, WriteSwitch w) : name(std::move(n)), defaultValue(d), writeSwitch(w) {}
    // A single key (not a family) is its own entry.
    StoredEntry(const StoredKey<T>& key) : StoredEntry(std::string(key.name), key.defaultValue, key.writeSwitch) {
        assert(!key.numbered && "a numbered family needs its number: key[n]");
    }
};

template <class T>
StoredEntry<T> StoredKey<T>::operator[](int n) const {
    assert(numbered && "only a numbered family takes a number");
    return StoredEntry<T>(std::string(name) + std::to_string(n), defaultValue, writeSwitch);
}

// clang-format off
// X(Id, type, name, default, numbered, write switch, written by, read by)
#define VL_STORED_KEYS(X) \
    X(LevelOpen,        std::int32_t, "levelOpen",     1,    false, Ignored,  "day entry pressed: its level; day level won, OK: the next level", "level start: the day level; day list") \
    X(BooksCount,       std::int32_t, "BooksCount",    1,    false, PerWrite, "day entry pressed: first through the switch, then past it; day level won, OK: the next count; custom game started: the books row", "level start: books to hide; day list") \
    X(SafesCount,       std::int32_t, "SafesCount",    1,    false, Ignored,  "day or night level won, OK; night entry pressed", "night level start: books to hide; day and night lists") \
    X(DayLevelPassed,   std::int32_t, "level",         0,    true,  PerWrite, "day level N won, OK: 1 through the switch; rewarded unlock of day entry N: 1 past it", "day list: open when exactly 1") \
    X(DayEntryPressed,  std::int32_t, "level",         0,    false, Ignored,  "day entry pressed: its level", "nothing") \
    X(NightLvlOpen,     std::int32_t, "NightLvlOpen",  1,    false, Ignored,  "night entry pressed; night level won, OK: the next night", "night level start; night list") \
    X(NightLevelPassed, std::int32_t, "NightLevel",    0,    true,  PerWrite, "night level won, OK: the next night's flag through the switch; rewarded unlock of night entry N: 1 past it", "night list: open when exactly 1") \
    X(SecurityCount,    std::int32_t, "SecurityCount", 1,    false, Ignored,  "night entry pressed; night level won, OK", "night list") \
    X(ProductCap,       std::int32_t, "ProductCap",    0,    true,  Ignored,  "rewarded unlock of generic list entry N: 1", "generic list: the key's presence opens the entry") \
    X(CharacterItem,    std::int32_t, "CharacterItem", 0,    true,  Ignored,  "rewarded unlock of character row N: 1", "custom game and character unlock screen: unlocked when exactly 1") \
    X(QuarrowCount,     std::int32_t, "QuarrowCount",  0,    false, Ignored,  "custom game started: row 0", "nothing") \
    X(GymCount,         std::int32_t, "GymCount",      0,    false, Ignored,  "custom game started: row 1", "nothing") \
    X(GirCount,         std::int32_t, "GirCount",      0,    false, Ignored,  "custom game started: row 2", "nothing") \
    X(CleanerCount,     std::int32_t, "CleanerCount",  0,    false, Ignored,  "custom game started: row 3", "nothing") \
    X(HuliganCount,     std::int32_t, "HuliganCount",  0,    false, Ignored,  "custom game started: row 4", "nothing") \
    X(NosokCount,       std::int32_t, "NosokCount",    0,    false, Ignored,  "custom game started: row 5", "nothing") \
    X(SelfiGirlCount,   std::int32_t, "SelfiGirlCount",0,    false, Ignored,  "custom game started: row 6", "nothing") \
    X(CameraSensa,      float,        "CameraSensa",   0.8f, false, Ignored,  "look sensitivity changed", "player at level start; sensitivity option") \
    X(PrivacyPolicyOnStart, std::int32_t, "PrivacyPolicyOnStart", 0, false, Applies, "privacy prompt accepted: 1", "privacy prompt: non-zero hides it") \
    X(IsView,           std::int32_t, "IsView",        0,    false, Ignored,  "rating prompt shown: 1", "rating prompt: non-zero hides it") \
    X(GameScreen,       std::int32_t, "GameScreen",    0,    false, Ignored,  "main menu at start: 0 when it was non-zero", "main menu: non-zero skips the title screen") \
    X(HintsSeen,        std::int32_t, "HintsSeen",     0,    false, Ignored,  "level start: 1 once the first-time hints have shown", "level start: non-zero skips the hints") \
    X(PlayerName,       std::string,  "PlayerName",    "",   false, Ignored,  "title screen: the name field as it is typed", "title screen's name field; level-complete panel")
// clang-format on

namespace stored {
#define VL_STORED_KEY_CONSTANT(id, type, name, def, numbered, sw, writers, readers) \
    inline const StoredKey<type> id{name, def, numbered, WriteSwitch::sw};
VL_STORED_KEYS(VL_STORED_KEY_CONSTANT)
#undef VL_STORED_KEY_CONSTANT
}  // namespace stored

// One row of the table, whatever the key's type: for diagnostics, documentation and tests.
struct StoredKeyRow {
    std::string_view name;
    StoreType type;
    StoreValue defaultValue;
    bool numbered;
    WriteSwitch writeSwitch;
    std::string_view writtenBy;
    std::string_view readBy;
};

std::span<const StoredKeyRow> StoredKeyTable();

}  // namespace vl
