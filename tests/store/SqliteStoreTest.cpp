// The SQLite file store when its file is missing, damaged, foreign, locked or taken away: the
// game always gets a working store, one error line says what happened, and the player's old
// file is never destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "engine/platform/Log.h"
#include "engine/store/SqliteStore.h"
#include "store/StoreTestFiles.h"

namespace vl {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The log capture is a member, so it is in place before a test body opens its first store. Stores
// are locals of the tests and close before the capture and the folder go away.
class SqliteStoreTest : public ::testing::Test {
protected:
    test::TempDir dir_;
    fs::path path_ = dir_.Path() / "progress.db";
    LogCapture log_;

    // Lists the database files that were moved aside. A backup can bring companion files that
    // share its prefix, and these are left out, so a backup with its "-wal" file still counts as
    // one.
    std::vector<fs::path> Backups() const {
        std::vector<fs::path> backups;
        for (const fs::path& p : test::FilesStartingWith(dir_.Path(), "progress.db.corrupt-")) {
            const std::string name = p.filename().string();
            if (!name.ends_with("-wal") && !name.ends_with("-shm") && !name.ends_with("-journal")) backups.push_back(p);
        }
        return backups;
    }
};

TEST_F(SqliteStoreTest, CreatesMissingFoldersAndKeepsValues) {
    const fs::path nested = dir_.Path() / "saves" / "slot1" / "progress.db";
    // The store is a temporary that is destroyed at the end of this statement, so the value has to
    // come from the file when it is opened again.
    SqliteStore::Open(nested)->SetInt("levelOpen", 4);

    auto reopened = SqliteStore::Open(nested);
    EXPECT_TRUE(reopened->Persistent());
    EXPECT_EQ(reopened->GetInt("levelOpen", 1), 4);
    EXPECT_THAT(log_.Errors(), IsEmpty());
}

// What Open finds at the path, and what the player must get out of it.
struct BadFileCase {
    // Also becomes the test's name once its spaces and punctuation are replaced, so names must
    // stay distinct after that.
    const char* name;
    // Puts the bad file in place; what it returns lives until the checks are done.
    std::function<std::shared_ptr<void>(const fs::path& path)> prepare;
    const char* errorPart;  // nullptr: no error at all
    // A case that sets this needs an errorPart too, since the test looks for the backup's path in
    // the error line.
    bool backup;            // the file was moved aside, bytes intact
    bool persistent;        // the new store writes to the file
    // When false, the test expects the caller's default of 1 instead of 6.
    bool valuesKept;        // the file's "levelOpen" = 6 is still readable
    // Has a default, so only the cases that change permission bits spell it out.
    bool needsPermissions = false;
};

// For cases with nothing to keep alive. It also gives their lambdas the return type that prepare
// expects.
std::shared_ptr<void> Nothing() { return nullptr; }

// Overwrites `bytes` at `offset` of the file, which keeps its size.
void Patch(const fs::path& p, std::size_t offset, const std::string& bytes) {
    std::string file = test::ReadBytes(p);
    // Without this bound the replacement could run past the end and make the file longer. A failed
    // ASSERT only leaves this function; the test goes on after it but is marked as failed.
    ASSERT_GE(file.size(), offset + bytes.size()) << p;
    file.replace(offset, bytes.size(), bytes);
    test::WriteBytes(p, file);
}

constexpr std::size_t kPage = 4096;  // SQLite's default page size, which the store keeps

// Each prepare starts from the sound store the test has just written and closed, and the four
// values after it say what Open must make of the result. Damage means a backup and an empty store
// that still saves. A lock, a folder in the way or missing write access means no backup and a
// store that lives in memory. A zero-length file and a stale log beside a good file are not errors
// at all.
const BadFileCase kBadFiles[] = {
    {"garbage bytes",
     [](const fs::path& p) { test::WriteBytes(p, test::Garbage(5000, 1)); return Nothing(); },
     "cannot be read (file is not a database)", true, true, false},
    {"database header then garbage",
     [](const fs::path& p) {
         // The length is given because the 16-byte header string ends in a NUL, which a plain
         // literal would lose.
         test::WriteBytes(p, std::string("SQLite format 3\0", 16) + test::Garbage(8192, 2));
         return Nothing();
     },
     "cannot be read", true, true, false},
    {"truncated to half its pages",
     [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); return Nothing(); },
     "cannot be read", true, true, false},
    {"truncated inside its header",
     [](const fs::path& p) { fs::resize_file(p, 60); return Nothing(); },
     "cannot be read", true, true, false},
    {"zero-length file is an empty store",
     [](const fs::path& p) { test::WriteBytes(p, ""); return Nothing(); },
     nullptr, false, true, false},
    {"database of something else",
     [](const fs::path& p) {
         // Removed first, so that the new database holds only the foreign table and not the
         // store's own as well.
         fs::remove(p);
         test::RawDb(p).Exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1)");
         return Nothing();
     },
     "cannot be read (it holds other tables, not a store)", true, true, false},
    {"row of an unknown type",
     [](const fs::path& p) {
         // The database itself is sound here. One row with type 7 is enough to have the whole file
         // moved aside, and "levelOpen" is then no longer readable.
         test::RawDb(p).Exec("INSERT INTO store(key, type, value) VALUES('odd', 7, x'00')");
         return Nothing();
     },
     "cannot be read (a row holds no valid value)", true, true, false},
    {"stale log beside a garbage file",
     [](const fs::path& p) {
         test::WriteBytes(p, test::Garbage(4096, 3));
         // This log must travel with its database: the test looks for these bytes beside the
         // backup.
         test::WriteBytes(p.string() + "-wal", test::Garbage(4096, 4));
         return Nothing();
     },
     "cannot be read", true, true, false},
    {"locked by another process",
     [](const fs::path& p) -> std::shared_ptr<void> {
         // The connection is returned as the holder, so the lock lasts until the test resets it.
         auto other = std::make_shared<test::RawDb>(p);
         // In WAL mode an exclusive transaction would still let others read. Switching to a
         // rollback journal first makes the lock keep readers out too. The insert is never
         // committed.
         other->Exec("PRAGMA journal_mode = DELETE; BEGIN EXCLUSIVE; INSERT INTO store VALUES('x', 0, 1)");
         return other;
     },
     "is locked by another process (database is locked); progress is kept in memory only this session", false, false,
     false},
    {"truncated to its first page",
     [](const fs::path& p) { fs::resize_file(p, kPage); return Nothing(); },
     "cannot be read", true, true, false},
    {"truncated inside its last page",
     [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) - kPage / 2); return Nothing(); },
     "cannot be read", true, true, false},
    {"first page zeroed",
     [](const fs::path& p) { Patch(p, 0, std::string(kPage, '\0')); return Nothing(); },
     "cannot be read (file is not a database)", true, true, false},
    {"a page in the middle zeroed",
     [](const fs::path& p) { Patch(p, 3 * kPage, std::string(kPage, '\0')); return Nothing(); },
     "cannot be read", true, true, false},
    {"garbage in the header's fields",
     [](const fs::path& p) { Patch(p, 16, test::Garbage(84, 5)); return Nothing(); },
     "cannot be read", true, true, false},
    {"garbage in the body",
     [](const fs::path& p) { Patch(p, 2 * kPage + 100, test::Garbage(2000, 6)); return Nothing(); },
     "cannot be read", true, true, false},
    {"stale log and shared memory beside a good file",
     [](const fs::path& p) {
         // The log is garbage but the database is good, so Open must neither report an error nor
         // move the file, and "levelOpen" must still read 6.
         test::WriteBytes(p.string() + "-wal", test::Garbage(3 * kPage, 7));
         test::WriteBytes(p.string() + "-shm", test::Garbage(32768, 8));
         return Nothing();
     },
     nullptr, false, true, true},
    {"huge file of garbage",
     [](const fs::path& p) {
         test::WriteBytes(p, test::Garbage(kPage, 9));
         fs::resize_file(p, 64 << 20);  // sparse: the disk holds only the first page
         return Nothing();
     },
     "cannot be read (file is not a database)", true, true, false},
    {"folder in place of the file",
     [](const fs::path& p) { fs::remove(p); fs::create_directory(p); return Nothing(); },
     "is a folder, not a file; progress is kept in memory only this session", false, false, false},
    {"unreadable file",
     [](const fs::path& p) { fs::permissions(p, fs::perms::none); return Nothing(); },
     "cannot be read", true, true, false, true},
    {"read-only file",
     [](const fs::path& p) { fs::permissions(p, fs::perms::owner_read); return Nothing(); },
     "is read-only; its values are loaded, changes are kept in memory only this session", false, false, true, true},
    {"file in a read-only folder",
     [](const fs::path& p) -> std::shared_ptr<void> {
         const fs::path folder = p.parent_path();
         // Without the write bit, files in the folder can be opened but none can be created,
         // renamed or removed.
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
         // The shared_ptr holds a null pointer but still owns its deleter, which runs on reset and
         // makes the folder writable again, before the temporary folder is cleaned up.
         return std::shared_ptr<void>(nullptr, [folder](void*) { fs::permissions(folder, fs::perms::owner_all); });
     },
     "is in a folder that cannot be written; its values are loaded, changes are kept in memory only this session",
     false, false, true, true},
};

// GoogleTest finds this by argument lookup and prints the case's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const BadFileCase& c, std::ostream* out) { *out << c.name; }

class SqliteBadFileTest : public SqliteStoreTest, public ::testing::WithParamInterface<BadFileCase> {};

// Builds a sound store, lets the case spoil it, takes a snapshot of the bytes, opens the store and
// compares. The snapshot comes after prepare, so the backup is held against the file as Open found
// it, damage included.
TEST_P(SqliteBadFileTest, GameGoesOnAndTheOldFileSurvives) {
    const BadFileCase& c = GetParam();
    std::optional<test::Unprivileged> user;
    // Permission bits do not stop a privileged user, so these cases change user first, before the
    // store's file is made. The object is declared ahead of the stores and outlives them.
    if (c.needsPermissions) user.emplace(dir_.Path());
    {
        // A real store spanning several pages, so that truncation cuts through its table.
        auto original = SqliteStore::Open(path_);
        // The notes alone are 40 x 400 = 16,000 bytes, nearly four pages of 4096, so there are
        // pages in the middle and at the end to damage. The block ends before prepare runs, so no
        // open store is holding the file while it is changed.
        original->SetInt("levelOpen", 6);
        for (int i = 0; i < 40; ++i) original->SetString("note" + std::to_string(i), std::string(400, 'n'));
    }
    std::shared_ptr<void> holder = c.prepare(path_);
    const bool wasFile = fs::is_regular_file(path_);
    // Empty for the case that puts a folder at the path, as there are no bytes to compare.
    const std::string before = wasFile ? test::ReadBytes(path_) : "";
    const std::string walBefore = test::ReadBytes(path_.string() + "-wal");
    // Drops whatever was logged while the file was made, so the counts below cover the second Open
    // and what follows it.
    log_.Clear();

    auto store = SqliteStore::Open(path_);

    if (c.errorPart) {
        // An ASSERT, because the next line reads element 0.
        ASSERT_THAT(log_.Errors(), SizeIs(1));
        const std::string line = log_.Errors()[0];
        EXPECT_THAT(line, HasSubstr("Store \"" + path_.string() + "\""));
        EXPECT_THAT(line, HasSubstr(c.errorPart));
    } else {
        EXPECT_THAT(log_.Errors(), IsEmpty());
    }
    EXPECT_EQ(store->Persistent(), c.persistent);
    // The default of 1 differs from the stored 6, so the answer shows whether the old values were
    // loaded.
    EXPECT_EQ(store->GetInt("levelOpen", 1), c.valuesKept ? 6 : 1);

    const std::vector<fs::path> backups = Backups();
    if (c.backup) {
        ASSERT_THAT(backups, SizeIs(1));
        EXPECT_THAT(log_.Errors()[0], HasSubstr("moved it to \"" + backups[0].string() + "\" and started an empty store"));
        EXPECT_TRUE(test::HoldsBytes(backups[0], before)) << "the backup holds the player's original bytes";
        // SQLite finds a log by the database's name plus "-wal", so the moved log has to carry the
        // backup's name to stay paired with it.
        if (!walBefore.empty()) {
            EXPECT_TRUE(test::HoldsBytes(backups[0].string() + "-wal", walBefore));
        }
    } else {
        EXPECT_THAT(backups, IsEmpty());
        // A store that saves to the file may change its bytes, as with the zero-length file. Only
        // a store kept in memory has to leave the file exactly as it was.
        if (wasFile && !c.persistent) {
            EXPECT_TRUE(test::HoldsBytes(path_, before)) << "a file that was not moved is not touched";
        }
    }

    // The session carries on either way.
    store->SetInt("levelOpen", 4);
    EXPECT_EQ(store->GetInt("levelOpen", 1), 4);
    EXPECT_THAT(log_.Errors(), SizeIs(c.errorPart ? 1 : 0)) << "later writes add no lines";

    // Ends the lock or gives the folder its write permission back. Both checks above needed that
    // state to last until now.
    holder.reset();
    store.reset();
    if (c.persistent) {
        // The store was closed just before, so 4 can come only from the file; a lost write would
        // answer 1.
        EXPECT_EQ(SqliteStore::Open(path_)->GetInt("levelOpen", 1), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<BadFileCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores here:
                             // "garbage bytes" becomes "garbage_bytes". The cast matters because
                             // isalnum is undefined for negative char values.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST_F(SqliteStoreTest, FolderThatCannotBeCreatedGivesMemoryStore) {
    // A plain file with the folder's name makes creating the folder fail for any user, with no
    // need for permission bits.
    test::WriteBytes(dir_.Path() / "saves", "a file where the folder should be");
    auto store = SqliteStore::Open(dir_.Path() / "saves" / "progress.db");

    ASSERT_THAT(log_.Errors(), SizeIs(1));
    EXPECT_THAT(log_.Errors()[0], HasSubstr("cannot get its folder"));
    EXPECT_FALSE(store->Persistent());
    store->SetInt("levelOpen", 2);
    EXPECT_EQ(store->GetInt("levelOpen"), 2);
    EXPECT_EQ(test::ReadBytes(dir_.Path() / "saves"), "a file where the folder should be");
}

TEST_F(SqliteStoreTest, EachDamagedFileGetsItsOwnBackup) {
    const std::string first = test::Garbage(3000, 10);
    const std::string second = test::Garbage(3000, 11);
    test::WriteBytes(path_, first);
    // Opened and closed at once. This moves the garbage aside and leaves a new store at the path,
    // which the next write then spoils.
    SqliteStore::Open(path_);
    test::WriteBytes(path_, second);  // within the same second: the backup names must still differ
    SqliteStore::Open(path_);

    const std::vector<fs::path> backups = Backups();
    ASSERT_THAT(backups, SizeIs(2));
    // Either order passes, since the test does not demand that backup names sort by age.
    const bool inOrder = test::HoldsBytes(backups[0], first) && test::HoldsBytes(backups[1], second);
    const bool swapped = test::HoldsBytes(backups[0], second) && test::HoldsBytes(backups[1], first);
    EXPECT_TRUE(inOrder || swapped) << "each backup holds one of the damaged files";
    EXPECT_THAT(log_.Errors(), SizeIs(2));
}

TEST_F(SqliteStoreTest, FileRemovedWhileOpenKeepsValuesInMemory) {
    auto store = SqliteStore::Open(path_);
    store->SetInt("levelOpen", 2);
    fs::remove(path_);

    // The first write after the removal has to notice it. The second must not log again, hence a
    // single error for both.
    store->SetInt("levelOpen", 3);
    store->SetString("name", "x");

    ASSERT_THAT(log_.Errors(), SizeIs(1));
    EXPECT_THAT(log_.Errors()[0], HasSubstr("was removed or replaced while in use"));
    EXPECT_FALSE(store->Persistent());
    EXPECT_EQ(store->GetInt("levelOpen"), 3);
    EXPECT_EQ(store->GetString("name"), "x");
}

// Another process holds the write lock for a while: writes made meanwhile are kept in memory and
// reach the file with the first write after the lock is gone.
TEST_F(SqliteStoreTest, WritesHeldBackByALockAreSavedLater) {
    auto store = SqliteStore::Open(path_);
    store->SetInt("kept", 1);
    store->SetInt("deleted", 1);
    {
        test::RawDb other(path_);
        // Takes the write lock from a second connection, so each change the store makes in this
        // block fails to reach the file.
        other.Exec("BEGIN EXCLUSIVE");

        store->SetInt("during", 2);
        store->DeleteKey("deleted");
        store->SetFloat("CameraSensa", 0.5f);

        ASSERT_THAT(log_.Errors(), SizeIs(1)) << "one line for the whole outage";
        // The line names the first change that failed; the deletion and the float that follow add
        // no line of their own.
        EXPECT_THAT(log_.Errors()[0], HasSubstr("could not save \"during\" (database is locked)"));
        // Reads already show the held-back changes, the deletion included, although the file has
        // none of them yet.
        EXPECT_EQ(store->GetInt("during"), 2);
        EXPECT_FALSE(store->HasKey("deleted"));
        other.Exec("COMMIT");
    }
    // This write finds the lock gone and has to carry the three held-back changes along with its
    // own.
    store->SetInt("after", 3);
    EXPECT_THAT(log_.Errors(), SizeIs(1));
    // Checked while the store is still open, so the message must come from that write and not from
    // closing.
    EXPECT_THAT(log_.Infos(), ::testing::Contains(HasSubstr("can be written again")));

    store.reset();
    auto reopened = SqliteStore::Open(path_);
    EXPECT_EQ(reopened->GetInt("kept"), 1);
    EXPECT_EQ(reopened->GetInt("during"), 2);
    // A held-back deletion has to reach the file as well, or the old value 1 would return here.
    EXPECT_FALSE(reopened->HasKey("deleted"));
    EXPECT_EQ(reopened->GetFloat("CameraSensa"), 0.5f);
    EXPECT_EQ(reopened->GetInt("after"), 3);
}

TEST_F(SqliteStoreTest, WritesHeldBackByALockAreSavedWhenTheStoreCloses) {
    auto store = SqliteStore::Open(path_);
    {
        test::RawDb other(path_);
        other.Exec("BEGIN EXCLUSIVE");
        store->SetInt("levelOpen", 2);
        // Frees the lock while the store is still open, so that closing it can succeed in writing
        // the 2.
        other.Exec("COMMIT");
    }
    store.reset();  // no later write: closing saves it

    EXPECT_EQ(SqliteStore::Open(path_)->GetInt("levelOpen", 1), 2);
    // Counted after the close and the reopening, so the one line is from the failed write and
    // neither of those adds another.
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

TEST_F(SqliteStoreTest, CheckpointKeepsEveryValue) {
    auto store = SqliteStore::Open(path_);
    store->SetInt("levelOpen", 5);
    // Placed between two writes: the value from before it must survive, and the store must go on
    // saving after it.
    store->Checkpoint();
    store->SetInt("BooksCount", 6);
    store.reset();
    auto reopened = SqliteStore::Open(path_);
    EXPECT_EQ(reopened->GetInt("levelOpen"), 5);
    EXPECT_EQ(reopened->GetInt("BooksCount"), 6);
}

}  // namespace
}  // namespace vl
