#pragma once
// The key-value store kept in an SQLite file: the player's progress and settings between runs.
//
// All values are read into memory when the file opens; reads never touch the file. Every write
// is in the file (synced) when the call returns.
//
// Open never fails. Whatever is wrong with the file, the game goes on, and one error line in the
// log names the path and what happened:
// - corrupt, truncated, not a database, not our table, or unreadable: the file is renamed to
//   "<path>.corrupt-<date>-<time>" (never deleted, never over an earlier backup) and an empty
//   store starts in its place;
// - locked by another process (after a short wait): the file is left alone and this session's
//   values live in memory only;
// - a folder in place of the file, or a folder that cannot be created: memory only;
// - read-only: its values are loaded, this session's changes live in memory only.
// A write that fails later (disk full, file removed, lock held elsewhere) logs one error line
// for the whole outage and keeps the value in memory; the next write that succeeds also saves
// everything the outage held back, and closing the store makes a last try.
//
// Used from the main thread only, like the rest of the game's state.
#include <filesystem>
#include <memory>
#include <set>

#include "engine/store/MemoryStore.h"

namespace vl {

class SqliteStore final : public KeyValueStore {
public:
    // Never null.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& path);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    const StoreValue* Find(std::string_view key) const override { return values_.Find(key); }
    void Set(std::string_view key, StoreValue value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::string> Keys() const override { return values_.Keys(); }

    const std::filesystem::path& Path() const { return path_; }
    // Whether writes go to the file (false when Open fell back to memory).
    bool Persistent() const { return db_ != nullptr; }
    // Folds the write-ahead log into the file. SQLite does this by itself every ~1000 pages,
    // inside whichever write crosses the mark; the desktop host calls it at quiet moments
    // (right after a scene load, when the window loses focus) so that no gameplay write pays
    // for it.
    void Checkpoint();

    class Connection;  // the SQLite side, kept out of this header

private:
    explicit SqliteStore(std::filesystem::path path);
    void Save(std::string_view key);
    void Persist(std::string_view what);
    std::optional<std::string> WritePending();

    std::filesystem::path path_;
    MemoryStore values_;
    std::unique_ptr<Connection> db_;
    // Keys changed in memory whose change is not in the file yet (a write failed).
    std::set<std::string, std::less<>> pending_;
    bool pendingDeleteAll_ = false;
    bool failing_ = false;  // an outage has been reported and has not ended yet
};

}  // namespace vl
