#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/platform/Log.h"

namespace vl {
namespace fs = std::filesystem;

namespace {

// How long to wait for another process's lock before giving up. Long enough to ride out a
// writer's commit, short enough that a stuck lock costs the player no noticeable time.
constexpr int kBusyTimeoutMs = 250;

// One row per key; `type` holds the StoreType (0 int, 1 float, 2 string) and `value` has no
// declared type, so SQLite keeps each value in the storage class it was bound with.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS store(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)"
    " WITHOUT ROWID";

constexpr std::string_view kMemoryOnly = "; progress is kept in memory only this session";

std::string Quoted(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

std::string Subject(const fs::path& path) { return "Store " + Quoted(path.string()); }

// Log lines are one line each: SQLite's integrity report can span several.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

void BindKey(sqlite3_stmt* s, std::string_view key) {
    // Never a null pointer, even for the empty key: SQLite binds a null pointer as NULL.
    sqlite3_bind_text64(s, 1, key.empty() ? "" : key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Runs a prepared write to its end and readies it for the next use.
int Run(sqlite3_stmt* s) {
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// A row the store did not write (an edited or foreign file) makes the whole file unreadable
// to us: we would rather keep it intact as a backup than guess.
std::optional<StoreValue> DecodeValue(sqlite3_stmt* s) {
    const int column = 2;
    switch (sqlite3_column_int64(s, 1)) {
        case 0: {
            if (sqlite3_column_type(s, column) != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 v = sqlite3_column_int64(s, column);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return StoreValue(static_cast<std::int32_t>(v));
        }
        case 1: {
            int t = sqlite3_column_type(s, column);
            // SQLite turns a bound NaN into NULL.
            if (t == SQLITE_NULL) return StoreValue(std::numeric_limits<float>::quiet_NaN());
            if (t != SQLITE_FLOAT && t != SQLITE_INTEGER) return std::nullopt;
            double v = sqlite3_column_double(s, column);
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return std::nullopt;
            return StoreValue(static_cast<float>(v));
        }
        case 2: {
            if (sqlite3_column_type(s, column) != SQLITE_TEXT) return std::nullopt;
            const auto* text = static_cast<const char*>(sqlite3_column_blob(s, column));
            return StoreValue(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(s, column))));
        }
        default:
            return std::nullopt;
    }
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// SQLite's companions of a database file; they travel with it when it is moved aside so that a
// stale log is never replayed into the fresh store, and so the backup opens as it was.
constexpr const char* kCompanions[] = {"-wal", "-journal", "-shm"};

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (fs::exists(base, ec)) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(base + suffix, ec)) return true;
    return false;
}

// Renames the file to "<path>.corrupt-<stamp>" (plus "-N" when that name is taken).
std::optional<fs::path> MoveAside(const fs::path& path, std::string& error) {
    const std::string base = path.string() + ".corrupt-" + TimeStamp();
    std::string target = base;
    for (int n = 1; AnyExists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanions) {
        const fs::path companion = path.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target + suffix, ec);
    }
    return fs::path(target);
}

}  // namespace

class SqliteStore::Connection {
public:
    explicit Connection(sqlite3* db) : db_(db) {}
    ~Connection() {
        upsert_.reset();
        erase_.reset();
        eraseAll_.reset();
        sqlite3_close_v2(db_);  // also checkpoints and removes the log when we are the last user
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* Raw() const { return db_; }
    std::string Message() const { return OneLine(sqlite3_errmsg(db_)); }
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

    int PrepareWrites() {
        int rc = Prepare("INSERT OR REPLACE INTO store(key, type, value) VALUES(?1, ?2, ?3)", upsert_);
        if (rc == SQLITE_OK) rc = Prepare("DELETE FROM store WHERE key = ?1", erase_);
        if (rc == SQLITE_OK) rc = Prepare("DELETE FROM store", eraseAll_);
        return rc;
    }

    int Upsert(std::string_view key, const StoreValue& value) {
        sqlite3_stmt* s = upsert_.get();
        BindKey(s, key);
        sqlite3_bind_int(s, 2, static_cast<int>(value.index()));
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            sqlite3_bind_int(s, 3, *i);
        } else if (const auto* f = std::get_if<float>(&value)) {
            // float -> double -> float is exact, so REAL keeps every float bit for bit.
            if (!std::isnan(*f)) sqlite3_bind_double(s, 3, *f);
        } else {
            const auto& text = std::get<std::string>(value);
            sqlite3_bind_text64(s, 3, text.c_str(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        return Run(s);
    }
    int Erase(std::string_view key) {
        BindKey(erase_.get(), key);
        return Run(erase_.get());
    }
    int EraseAll() { return Run(eraseAll_.get()); }

    // Whether the file at our path is no longer the one we have open (deleted or replaced):
    // writes would then land in a file nobody will ever read.
    bool HasMoved() const {
        int moved = 0;
        return sqlite3_file_control(db_, "main", SQLITE_FCNTL_HAS_MOVED, &moved) == SQLITE_OK && moved != 0;
    }

    // Runs a statement that answers rows, handing each to onRow; returns the final result code.
    template <typename OnRow>
    int Query(const char* sql, OnRow&& onRow) {
        Statement s;
        int rc = Prepare(sql, s);
        if (rc != SQLITE_OK) return rc;
        while ((rc = sqlite3_step(s.get())) == SQLITE_ROW)
            if (!onRow(s.get())) return SQLITE_CORRUPT;
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

private:
    int Prepare(const char* sql, Statement& out) {
        sqlite3_stmt* s = nullptr;
        int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr);
        out.reset(s);
        return rc;
    }

    sqlite3* db_;
    Statement upsert_, erase_, eraseAll_;
};

namespace {

enum class Outcome {
    Ready,       // the file is open for reading and writing
    Locked,      // another process holds it; nothing was loaded
    Unreadable,  // damaged, foreign or unreadable: move it aside
    Unwritable,  // its values are loaded but writes cannot work
    Failed,      // nothing to open and nothing could be created
};

struct Attempt {
    Outcome outcome;
    std::string what;  // for the log line: "<subject> <what>"
};

bool IsBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

// Reading first, writing nothing: a file we cannot read must reach its backup untouched.
// Answers SQLite's result; `problem` tells of a file SQLite reads but we do not accept.
int ReadAll(SqliteStore::Connection& db, MemoryStore& values, std::string& problem) {
    int rc = db.Query("PRAGMA quick_check", [&](sqlite3_stmt* s) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string row = text ? text : "";
        if (row != "ok" && problem.empty()) problem = "integrity check: " + OneLine(row);
        return true;
    });
    if (rc != SQLITE_OK || !problem.empty()) return rc;

    bool hasStore = false;
    bool hasOtherTables = false;
    rc = db.Query("SELECT name FROM sqlite_schema WHERE type = 'table'", [&](sqlite3_stmt* s) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        (name && std::string_view(name) == "store" ? hasStore : hasOtherTables) = true;
        return true;
    });
    if (rc != SQLITE_OK) return rc;
    if (!hasStore && hasOtherTables) {
        problem = "it holds other tables, not a store";
        return SQLITE_OK;
    }
    if (!hasStore) return SQLITE_OK;
    rc = db.Query("SELECT key, type, value FROM store", [&](sqlite3_stmt* s) {
        std::optional<StoreValue> value = DecodeValue(s);
        if (!value) return false;
        const auto* key = static_cast<const char*>(sqlite3_column_blob(s, 0));
        values.Set(std::string_view(key ? key : "", static_cast<std::size_t>(sqlite3_column_bytes(s, 0))),
                   std::move(*value));
        return true;
    });
    if (rc == SQLITE_CORRUPT) {
        problem = "a row holds no valid value";
        return SQLITE_OK;
    }
    return rc;
}

// What SQLite answers when it cannot create a companion file beside the database.
bool CannotShare(int rc) { return (rc & 0xff) == SQLITE_READONLY || (rc & 0xff) == SQLITE_CANTOPEN; }

// Reads the file as it stands, without locks or companion files, when its folder cannot be
// written. Nothing when that does not work either (the file is then judged as usual).
std::optional<Attempt> ReadInPlace(const fs::path& path, MemoryStore& values) {
    // The path goes into a URI: escape what a URI would read differently.
    std::string uri = "file:";
    for (unsigned char c : path.string()) {
        if (std::isalnum(c) || std::strchr("/-_.~", c)) {
            uri += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    uri += "?immutable=1";
    sqlite3* raw = nullptr;
    sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (!raw) return std::nullopt;
    SqliteStore::Connection db(raw);
    std::string problem;
    if (ReadAll(db, values, problem) != SQLITE_OK || !problem.empty()) {
        values.DeleteAll();
        return std::nullopt;
    }
    std::error_code ec;
    const bool staleLog = fs::file_size(path.string() + "-wal", ec) > 0 && !ec;
    return Attempt{Outcome::Unwritable,
                   std::string("is in a folder that cannot be written; its values are loaded") +
                       (staleLog ? " (except the last changes, in a log that cannot be applied there)" : "") +
                       ", changes are kept in memory only this session"};
}

// Opens the file, checks it, loads every value into `values` and readies the writes.
Attempt TryOpen(const fs::path& path, MemoryStore& values, std::unique_ptr<SqliteStore::Connection>& out) {
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (!raw) return {Outcome::Failed, "cannot be opened (out of memory)"};
    auto db = std::make_unique<SqliteStore::Connection>(raw);
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);
    // Closing the last connection folds the write-ahead log into the file; until the file has
    // passed its checks that would rewrite the very bytes its backup must keep.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    auto readFailure = [&](int code, std::string message) -> Attempt {
        if (IsBusy(code)) return {Outcome::Locked, "is locked by another process (" + message + ")"};
        if (!existed) return {Outcome::Failed, "cannot be created (" + message + ")"};
        return {Outcome::Unreadable, "cannot be read (" + message + ")"};
    };

    if (rc != SQLITE_OK) return readFailure(rc, db->Message());

    std::string problem;
    rc = ReadAll(*db, values, problem);
    if (rc != SQLITE_OK && existed && CannotShare(rc)) {
        // A file in a folder we may not write: SQLite cannot make the shared-memory file that
        // reading a logged file needs. The file itself may be perfectly good.
        values.DeleteAll();
        if (std::optional<Attempt> read = ReadInPlace(path, values)) return *read;
    }
    if (rc != SQLITE_OK) return readFailure(rc, db->Message());
    if (!problem.empty()) return {Outcome::Unreadable, "cannot be read (" + problem + ")"};

    if (sqlite3_db_readonly(raw, "main") == 1)
        return {Outcome::Unwritable, "is read-only; its values are loaded, changes are kept in memory only this session"};

    // Durability: every write must be on the storage when the call returns, power cut included.
    // WAL with synchronous=FULL syncs the log once per commit, the fewest syncs any durable
    // setting needs (a rollback journal with FULL syncs the journal and the file, two to three
    // times per commit). WAL with NORMAL would skip that sync and may lose the last writes on a
    // power cut. Checkpoints fold the log back into the file every ~1000 pages; Checkpoint()
    // lets the host pick that moment.
    rc = db->Exec("PRAGMA journal_mode = WAL");
    if (rc == SQLITE_OK) rc = db->Exec("PRAGMA synchronous = FULL");
    if (rc == SQLITE_OK) rc = db->Exec(kCreateTable);
    if (rc == SQLITE_OK) rc = db->PrepareWrites();
    if (rc != SQLITE_OK) {
        // A lock taken after our reads lands here too: the player keeps what was read.
        return {Outcome::Unwritable,
                "cannot be written (" + db->Message() +
                    "); its values are loaded, changes are kept in memory only"
                    " this session"};
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    out = std::move(db);
    return {Outcome::Ready, {}};
}

}  // namespace

SqliteStore::SqliteStore(fs::path path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    // A last try for changes an outage held back; without it they would vanish unannounced.
    if (!db_ || (pending_.empty() && !pendingDeleteAll_)) return;
    if (std::optional<std::string> error = WritePending())
        log::Error(Subject(path_) + " closed with " + std::to_string(pending_.size()) +
                   " change(s) that could not be saved (" + *error + ")");
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const fs::path& path) {
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    const std::string subject = Subject(path);
    if (path.empty()) {
        log::Error(subject + " has no path" + std::string(kMemoryOnly));
        return store;
    }
    std::error_code ec;
    if (path.has_parent_path()) {
        fs::create_directories(path.parent_path(), ec);
        if (ec) {
            log::Error(subject + " cannot get its folder (" + ec.message() + ")" + std::string(kMemoryOnly));
            return store;
        }
    }
    if (fs::exists(path, ec) && !fs::is_regular_file(path, ec)) {
        log::Error(subject + (fs::is_directory(path, ec) ? " is a folder, not a file" : " is not a regular file") +
                   std::string(kMemoryOnly));
        return store;
    }

    Attempt first = TryOpen(path, store->values_, store->db_);
    switch (first.outcome) {
        case Outcome::Ready:
            return store;
        case Outcome::Locked:
        case Outcome::Failed:
            store->values_.DeleteAll();
            log::Error(subject + " " + first.what + std::string(kMemoryOnly));
            return store;
        case Outcome::Unwritable:
            log::Error(subject + " " + first.what);
            return store;
        case Outcome::Unreadable:
            break;
    }

    // The file is closed before it moves, and whatever was read from it is dropped.
    store->values_.DeleteAll();
    std::string moveError;
    std::optional<fs::path> backup = MoveAside(path, moveError);
    if (!backup) {
        log::Error(subject + " " + first.what + "; could not move it aside (" + moveError + ")" +
                   std::string(kMemoryOnly));
        return store;
    }
    const std::string moved = subject + " " + first.what + "; moved it to " + Quoted(backup->string());
    Attempt fresh = TryOpen(path, store->values_, store->db_);
    if (fresh.outcome == Outcome::Ready)
        log::Error(moved + " and started an empty store");
    else
        log::Error(moved + ", but a new file " + fresh.what + std::string(kMemoryOnly));
    return store;
}

void SqliteStore::Set(std::string_view key, StoreValue value) {
    values_.Set(key, std::move(value));
    Save(key);
}

void SqliteStore::DeleteKey(std::string_view key) {
    // The file mirrors memory except for pending keys, so an absent key needs no write.
    if (!values_.HasKey(key) && !pending_.contains(key)) return;
    values_.DeleteKey(key);
    Save(key);
}

void SqliteStore::DeleteAll() {
    values_.DeleteAll();
    if (!db_) return;
    pending_.clear();
    pendingDeleteAll_ = true;
    Persist("clearing the store");
}

void SqliteStore::Save(std::string_view key) {
    if (!db_) return;  // memory only: already reported when the store opened
    pending_.emplace(key);
    Persist(Quoted(key));
}

void SqliteStore::Persist(std::string_view what) {
    if (db_->HasMoved()) {
        log::Error(Subject(path_) + " was removed or replaced while in use" + std::string(kMemoryOnly));
        db_.reset();
        pending_.clear();
        pendingDeleteAll_ = false;
        return;
    }
    if (std::optional<std::string> error = WritePending()) {
        if (!failing_)  // one line per outage, not one per write
            log::Error(Subject(path_) + " could not save " + std::string(what) + " (" + *error +
                       "); the change is kept in memory and saved with the next write that works");
        failing_ = true;
        return;
    }
    if (failing_)
        log::Info(Subject(path_) + " can be written again; saved " + std::to_string(pending_.size()) +
                  " held-back change(s)");
    failing_ = false;
    pending_.clear();
    pendingDeleteAll_ = false;
}

// Writes every held-back change in one transaction. Answers the failure's reason, or nothing
// when all of it is in the file.
std::optional<std::string> SqliteStore::WritePending() {
    int rc = db_->Exec("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return db_->Message();
    if (pendingDeleteAll_) rc = db_->EraseAll();
    for (auto it = pending_.begin(); rc == SQLITE_OK && it != pending_.end(); ++it) {
        const StoreValue* value = values_.Find(*it);
        rc = value ? db_->Upsert(*it, *value) : db_->Erase(*it);
    }
    if (rc == SQLITE_OK) rc = db_->Exec("COMMIT");
    if (rc == SQLITE_OK) return std::nullopt;
    std::string reason = db_->Message();  // before ROLLBACK replaces it
    db_->Exec("ROLLBACK");
    return reason;
}

void SqliteStore::Checkpoint() {
    if (db_) sqlite3_wal_checkpoint_v2(db_->Raw(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

}  // namespace vl
