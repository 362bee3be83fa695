#pragma once
// Progress in the browser: the SQLite store lives on an IndexedDB-backed file system, and
// that file system is copied to IndexedDB after every write (the page asks for it, one copy at
// a time, again when writes came during a copy), so a reload or a closed tab keeps what was
// written.
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"

namespace vl {

class WebSyncedStore final : public KeyValueStore {
public:
    // `inner` is the SQLite store on the synced folder; `sync` asks the page for a copy.
    WebSyncedStore(std::unique_ptr<KeyValueStore> inner, void (*sync)());

    const StoreValue* Find(std::string_view key) const override { return inner_->Find(key); }
    void Set(std::string_view key, StoreValue value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override { return inner_->Keys(); }

private:
    std::unique_ptr<KeyValueStore> inner_;
    void (*sync_)();
};

// The game's store: SQLite at `path` when the browser's storage opened (`storageOk`), synced
// after each write; otherwise one clear line in the log (and so on the page's console) and a
// store in memory.
std::shared_ptr<KeyValueStore> OpenWebStore(const std::string& path, bool storageOk, const std::string& storageError,
                                            void (*sync)());

}  // namespace vl
