#pragma once
// Files for the store tests: a temporary folder per test, raw bytes in and out, and a second
// SQLite connection to play the other process.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace vl::test {

namespace fs = std::filesystem;

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const fs::path& path) {
    // In one read: files here go up to tens of megabytes.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Whether the file holds exactly these bytes (compared quietly: they may be binary and large).
inline ::testing::AssertionResult HoldsBytes(const fs::path& path, const std::string& expected) {
    const std::string actual = ReadBytes(path);
    if (actual == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path << " holds " << actual.size() << " bytes, not the expected "
                                         << expected.size() << (actual.size() == expected.size() ? " (they differ)" : "");
}

// Bytes that are no database: deterministic, so a failure reproduces.
inline std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 gen(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(gen() & 0xff);
    return bytes;
}

// The files in `dir` whose names start with `prefix`, sorted.
inline std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// A plain SQLite connection, standing for another process or another tool.
class RawDb {
public:
    explicit RawDb(const fs::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK) << path;
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const std::string& sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
            << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }

private:
    sqlite3* db_ = nullptr;
};

// Permission bits do not stop root, and CI runs as root: while this lives, a test of them runs
// as the user "nobody", who is first given `dir` and everything in it. Only the effective ids
// change, so root comes back at the end (and may then clean up). Does nothing for other users.
class Unprivileged {
public:
    explicit Unprivileged(const fs::path& dir) {
        if (::geteuid() != 0) return;
        const struct passwd* nobody = ::getpwnam("nobody");
        const uid_t uid = nobody ? nobody->pw_uid : 65534;
        const gid_t gid = nobody ? nobody->pw_gid : 65534;
        EXPECT_EQ(::chown(dir.c_str(), uid, gid), 0) << dir;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            EXPECT_EQ(::lchown(entry.path().c_str(), uid, gid), 0) << entry.path();
        active_ = ::setegid(gid) == 0 && ::seteuid(uid) == 0;
        EXPECT_TRUE(active_) << "could not become nobody";
    }
    ~Unprivileged() {
        if (!active_) return;
        EXPECT_EQ(::seteuid(0), 0);
        EXPECT_EQ(::setegid(0), 0);
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

private:
    bool active_ = false;
};

}  // namespace vl::test
