#include "app/web/WebStore.h"

#include "engine/platform/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

namespace vl {

WebSyncedStore::WebSyncedStore(std::unique_ptr<KeyValueStore> inner, void (*sync)())
    : inner_(std::move(inner)), sync_(sync) {}

void WebSyncedStore::Set(std::string_view key, StoreValue value) {
    inner_->Set(key, std::move(value));
    sync_();
}

void WebSyncedStore::DeleteKey(std::string_view key) {
    inner_->DeleteKey(key);
    sync_();
}

void WebSyncedStore::DeleteAll() {
    inner_->DeleteAll();
    sync_();
}

std::shared_ptr<KeyValueStore> OpenWebStore(const std::string& path, bool storageOk, const std::string& storageError,
                                            void (*sync)()) {
    if (!storageOk) {
        log::Error("progress store: the browser's storage cannot be opened (" +
                   (storageError.empty() ? std::string("IndexedDB is unavailable") : storageError) +
                   "); progress is kept in memory only this session");
        return std::make_shared<MemoryStore>();
    }
    // SqliteStore::Open never fails: a broken file is set aside, and what cannot be written
    // falls back to memory with its own line.
    return std::make_shared<WebSyncedStore>(SqliteStore::Open(path), sync);
}

}  // namespace vl
