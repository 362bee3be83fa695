#pragma once
// Typed access to the key-value store under a configurable key prefix.
// Every stored key is keyPrefix + name; numbered families append the number in
// decimal ("level" + 3 -> "level3"). The game's keys are the table in
// game/core/StoredKeys.h, read and written with Get, Set and Has.
#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/store/KeyValueStore.h"
#include "game/core/Singleton.h"
#include "game/core/StoredKeys.h"

namespace vl {

class SaveManager : public Singleton<SaveManager> {
public:
    // Scene settings.
    std::string keyPrefix;        // put in front of every key; empty by default
    bool writesDisabled = false;  // when set, SetValue writes nothing

    static std::string GetKeyPrefix();
    static std::int32_t GetValue(const std::string& key, std::int32_t defaultValue);
    static float GetValue(const std::string& key, float defaultValue);
    static std::string GetValue(const std::string& key, const std::string& defaultValue);
    static std::string GetValue(const std::string& key, const char* defaultValue) {
        return GetValue(key, std::string(defaultValue));
    }
    static void SetValue(const std::string& key, std::int32_t value);
    static void SetValue(const std::string& key, float value);
    static void SetValue(const std::string& key, const std::string& value);
    static void SetValue(const std::string& key, const char* value) { SetValue(key, std::string(value)); }
    // Values of any other type store nothing.
    template <class T>
    static std::enable_if_t<!std::is_same_v<T, std::int32_t> && !std::is_same_v<T, float> &&
                            !std::is_convertible_v<T, std::string>>
    SetValue(const std::string&, const T&) {}
    static bool HasValue(const std::string& key);
    static void DeleteValue(const std::string& key);

    // A key of the table: the stored value, or the table's default when absent.
    template <class T>
    static T Get(const StoredEntry<T>& key) { return GetValue(key.name, key.defaultValue); }
    template <class T>
    static T Get(const StoredKey<T>& key) { return Get(StoredEntry<T>(key)); }
    template <class T>
    static bool Has(const StoredEntry<T>& key) { return HasValue(key.name); }
    // Writes a key of the table, dropped while writes are disabled when the table says the
    // switch applies. A key whose writes differ (WriteSwitch::PerWrite) needs the writer to
    // say which kind its write is; for any other key that must match the table.
    template <class T>
    static void Set(const StoredEntry<T>& key, std::type_identity_t<T> value) {
        assert(key.writeSwitch != WriteSwitch::PerWrite && "this key's writers say whether the switch applies");
        Write(key.name, StoreValue(value), key.writeSwitch == WriteSwitch::Applies);
    }
    template <class T>
    static void Set(const StoredKey<T>& key, std::type_identity_t<T> value) { Set(StoredEntry<T>(key), value); }
    template <class T>
    static void Set(const StoredEntry<T>& key, std::type_identity_t<T> value, WriteSwitch thisWrite) {
        assert(thisWrite != WriteSwitch::PerWrite && "a write either honours the switch or not");
        assert((key.writeSwitch == WriteSwitch::PerWrite || key.writeSwitch == thisWrite) &&
               "the table says otherwise for this key");
        Write(key.name, StoreValue(value), thisWrite == WriteSwitch::Applies);
    }
    template <class T>
    static void Set(const StoredKey<T>& key, std::type_identity_t<T> value, WriteSwitch thisWrite) {
        Set(StoredEntry<T>(key), value, thisWrite);
    }

    // Diagnostics for developers: they use this component's own prefix, ignore
    // writesDisabled and write to the information log.
    void PrintValue(const std::string& key, StoreType type);
    void CreateValue(const std::string& key, std::int32_t value);
    void CreateValue(const std::string& key, float value);
    void CreateValue(const std::string& key, const std::string& value);
    void DeleteValueVerbose(const std::string& key);

private:
    // prefix + key; while writes are disabled only when `honourSwitch`.
    static void Write(const std::string& key, StoreValue value, bool honourSwitch);
};

}  // namespace vl
