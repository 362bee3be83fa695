#pragma once
// A key-value store that lives in memory only: for tests, headless runs, and as the session's
// copy of the values behind SqliteStore.
#include <map>

#include "engine/store/KeyValueStore.h"

namespace vl {

class MemoryStore final : public KeyValueStore {
public:
    const StoreValue* Find(std::string_view key) const override;
    void Set(std::string_view key, StoreValue value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override;

    std::size_t Size() const { return values_.size(); }

private:
    std::map<std::string, StoreValue, std::less<>> values_;
};

}  // namespace vl
