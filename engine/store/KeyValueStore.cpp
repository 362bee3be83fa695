/*
 * Implements the typed reads on top of the virtual Find: a getter asks for one variant alternative
 * and otherwise falls back to the caller's default.
 */
#include "engine/store/KeyValueStore.h"

namespace vl {

// The cast relies on the enum order: a float sits at index 1, which is StoreType::Float.
StoreType TypeOf(const StoreValue& value) { return static_cast<StoreType>(value.index()); }

namespace {
// The stored T, or nullptr when the key is absent or holds another type.
template <typename T>
const T* FindAs(const KeyValueStore& store, std::string_view key) {
    const StoreValue* value = store.Find(key);
    // Given a pointer, get_if answers null on a type mismatch, where std::get would throw.
    return value ? std::get_if<T>(value) : nullptr;
}
}  // namespace

std::int32_t KeyValueStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const auto* v = FindAs<std::int32_t>(*this, key);
    return v ? *v : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto* v = FindAs<float>(*this, key);
    return v ? *v : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto* v = FindAs<std::string>(*this, key);
    // The result is a copy, so it outlives later changes to the store.
    return v ? *v : std::string(defaultValue);
}

std::optional<StoreType> KeyValueStore::TypeOfKey(std::string_view key) const {
    const StoreValue* value = Find(key);
    if (!value) return std::nullopt;
    return TypeOf(*value);
}

}  // namespace vl
