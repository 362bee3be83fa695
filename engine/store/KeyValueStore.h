#pragma once
// The game's key-value store: progress and settings as 32-bit ints, 32-bit floats and strings
// under string keys.
//
// Rules every implementation keeps:
// - A key holds one value of one type at a time. Setting a value of another type replaces the
//   old value and its type.
// - A read with the wrong type answers the caller's default, exactly as if the key were absent
//   (GetInt on a key that holds a string gives the default). HasKey is true whatever the type.
// - Reads never fail and writes never throw; an implementation that cannot persist a write
//   says so in the log and still keeps the value for the rest of the session.
// - Keys and strings are arbitrary bytes (quotes, SQL text, UTF-8, even '\0' are fine); the
//   empty string is a valid key.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vl {

enum class StoreType { Int,
                       Float,
                       String };

// The alternatives' order matches StoreType.
using StoreValue = std::variant<std::int32_t, float, std::string>;

StoreType TypeOf(const StoreValue& value);

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    void SetInt(std::string_view key, std::int32_t value) { Set(key, StoreValue(value)); }
    void SetFloat(std::string_view key, float value) { Set(key, StoreValue(value)); }
    void SetString(std::string_view key, std::string_view value) { Set(key, StoreValue(std::string(value))); }

    bool HasKey(std::string_view key) const { return Find(key) != nullptr; }
    // The type the key holds now, or nothing when it is absent.
    std::optional<StoreType> TypeOfKey(std::string_view key) const;

    // The stored value, or nullptr when absent. The pointer stays valid until the next change.
    virtual const StoreValue* Find(std::string_view key) const = 0;
    // Stores the value under key, replacing whatever the key held.
    virtual void Set(std::string_view key, StoreValue value) = 0;
    // Removing an absent key does nothing.
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Every key, in byte order; for scenario dumps and diagnostics.
    virtual std::vector<std::string> Keys() const = 0;
};

}  // namespace vl
