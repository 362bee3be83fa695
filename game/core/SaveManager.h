#pragma once
// Typed access to the key-value store under a configurable key prefix.
// Every stored key is keyPrefix + name; numbered families append the number in
// decimal ("level" + 3 -> "level3").
#include <cstdint>
#include <string>
#include <type_traits>

#include "game/core/Singleton.h"

namespace vl {

enum class StoredType { Int,
                        Float,
                        String };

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

    // Diagnostics for developers: they use this component's own prefix, ignore
    // writesDisabled and write to the information log.
    void PrintValue(const std::string& key, StoredType type);
    void CreateValue(const std::string& key, std::int32_t value);
    void CreateValue(const std::string& key, float value);
    void CreateValue(const std::string& key, const std::string& value);
    void DeleteValueVerbose(const std::string& key);
};

}  // namespace vl
