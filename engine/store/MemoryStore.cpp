/*
 * Keeps the values in an ordered map whose transparent comparator lets a string_view be looked up
 * without first building a std::string.
 */
#include "engine/store/MemoryStore.h"

namespace vl {

const StoreValue* MemoryStore::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void MemoryStore::Set(std::string_view key, StoreValue value) {
    auto it = values_.find(key);
    // Assigning the whole variant replaces the type along with the value.
    if (it == values_.end())
        values_.emplace(std::string(key), std::move(value));
    else
        it->second = std::move(value);
}

void MemoryStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void MemoryStore::DeleteAll() { values_.clear(); }

std::vector<std::string> MemoryStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // The map's own order is already byte order, so no sort is needed.
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

}  // namespace vl
