// Crash trials for the progress store. A writer process saves values into one store file and
// reports every write through a pipe, once before it starts it and once when the call has
// returned; it is killed with SIGKILL at a random moment. The file must then pass SQLite's
// integrity check, open without an error line, and hold every write acknowledged before the kill
// (the one write under way may have landed or not). The next trial writes on into the same file.
//
//   store-trials [--trials N] [--seed S] [--max-ms M] [--folder DIR]
//
// Prints one line per failure and a summary; exits non-zero when any trial lost or corrupted
// something.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/store/SqliteStore.h"

namespace fs = std::filesystem;
using namespace vl;

namespace {

constexpr int kKeys = 64;

// What the writer tells the checker. `done` false: the write is about to start; true: it returned.
struct Report {
    int key = 0;
    int value = 0;  // -1: the key is deleted
    bool done = false;
};

std::string KeyName(int key) { return (key % 2 ? "s" : "k") + std::to_string(key); }

// Strings on odd keys, long enough that the table spans many pages; ints on even keys.
StoreValue ValueFor(int key, int value) {
    if (key % 2 == 0) return StoreValue(static_cast<std::int32_t>(value));
    return StoreValue(std::to_string(value) + std::string(static_cast<size_t>(50 + value % 700), 'x'));
}

bool SendAll(int fd, const Report& r) {
    const char* p = reinterpret_cast<const char*>(&r);
    size_t left = sizeof r;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n <= 0) return false;
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

[[noreturn]] void Writer(const fs::path& file, int fd, unsigned seed, int firstValue) {
    log::SetSink({});
    std::mt19937 rng(seed);
    auto store = SqliteStore::Open(file);
    for (int value = firstValue;; ++value) {
        const int key = static_cast<int>(rng() % kKeys);
        const unsigned what = rng() % 100;
        const int written = what < 5 ? -1 : value;
        if (!SendAll(fd, {key, written, false})) ::_exit(1);
        if (written < 0) store->DeleteKey(KeyName(key));
        else store->Set(KeyName(key), ValueFor(key, value));
        if (!SendAll(fd, {key, written, true})) ::_exit(1);
        if (what == 99) store->Checkpoint();
    }
}

std::string IntegrityCheck(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string result;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        result = std::string("cannot open: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    } else {
        auto collect = [](void* out, int, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            text += (text.empty() ? "" : "; ") + std::string(values[0] ? values[0] : "");
            return 0;
        };
        char* error = nullptr;
        if (sqlite3_exec(db, "PRAGMA integrity_check", collect, &result, &error) != SQLITE_OK)
            result = std::string("integrity check failed: ") + (error ? error : "");
        sqlite3_free(error);
    }
    sqlite3_close_v2(db);
    return result;
}

struct Options {
    int trials = 100;
    unsigned seed = 1;
    int maxMs = 40;
    fs::path folder;
};

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::string value = argv[++i];
        if (arg == "--trials") o.trials = std::atoi(value.c_str());
        else if (arg == "--seed") o.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else if (arg == "--max-ms") o.maxMs = std::atoi(value.c_str());
        else if (arg == "--folder") o.folder = value;
        else return std::nullopt;
    }
    if (o.trials < 1 || o.maxMs < 1) return std::nullopt;
    return o;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = Parse(argc, argv);
    if (!options) {
        std::fprintf(stderr, "usage: store-trials [--trials N] [--seed S] [--max-ms M] [--folder DIR]\n");
        return 2;
    }
    // A folder of its own unless one is given; removed at the end when all went well.
    fs::path folder = options->folder;
    const bool ownFolder = folder.empty();
    if (ownFolder) {
        std::string pattern = (fs::temp_directory_path() / "vl-store-trials-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            return 2;
        }
        folder = pattern;
    }
    fs::create_directories(folder);
    const fs::path file = folder / "progress.db";
    log::SetSink({});

    std::mt19937 rng(options->seed);
    std::map<int, int> model;  // key -> value in the file; absent: not stored
    int nextValue = 1;
    int lost = 0, corrupt = 0, logged = 0;
    long acknowledged = 0;

    for (int trial = 1; trial <= options->trials; ++trial) {
        int fds[2];
        if (::pipe(fds) != 0) {
            std::perror("pipe");
            return 2;
        }
        const unsigned writerSeed = static_cast<unsigned>(rng());
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            Writer(file, fds[1], writerSeed, nextValue);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % (options->maxMs * 1000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        // Replay what the writer reported onto the model.
        std::optional<Report> underWay;
        Report r;
        for (;;) {
            ssize_t got = 0, n = 0;
            char* p = reinterpret_cast<char*>(&r);
            while (got < static_cast<ssize_t>(sizeof r) && (n = ::read(fds[0], p + got, sizeof r - got)) > 0) got += n;
            if (got < static_cast<ssize_t>(sizeof r)) break;
            if (!r.done) {
                underWay = r;
                continue;
            }
            underWay.reset();
            ++acknowledged;
            if (r.value < 0) model.erase(r.key);
            else model[r.key] = r.value;
            nextValue = std::max(nextValue, r.value + 1);
        }
        ::close(fds[0]);
        if (underWay) nextValue = std::max(nextValue, underWay->value + 1);

        // A writer killed before it created the file leaves nothing to check yet.
        if (model.empty() && !fs::exists(file)) continue;
        if (const std::string check = IntegrityCheck(file); check != "ok") {
            ++corrupt;
            std::printf("trial %d: integrity check: %s\n", trial, check.c_str());
            break;  // the file is no longer worth writing on
        }
        LogCapture capture;
        auto store = SqliteStore::Open(file);
        for (const std::string& line : capture.Errors()) {
            ++logged;
            std::printf("trial %d: opening logged: %s\n", trial, line.c_str());
        }
        for (int key = 0; key < kKeys; ++key) {
            const StoreValue* found = store->Find(KeyName(key));
            auto holds = [&](int value) { return value < 0 ? !found : found && *found == ValueFor(key, value); };
            const auto it = model.find(key);
            const int expected = it == model.end() ? -1 : it->second;
            if (holds(expected)) continue;
            if (underWay && underWay->key == key && holds(underWay->value)) {
                // The write under way landed before the kill: it is what the file holds now.
                if (underWay->value < 0) model.erase(key);
                else model[key] = underWay->value;
                continue;
            }
            ++lost;
            std::printf("trial %d: %s lost its acknowledged %s\n", trial, KeyName(key).c_str(),
                        expected < 0 ? "deletion" : ("value " + std::to_string(expected)).c_str());
        }
        if (lost > 0) break;  // the model no longer tells what the file should hold
    }

    std::printf("%d trials, %ld acknowledged writes: %d lost, %d corrupt, %d error lines on opening\n",
                options->trials, acknowledged, lost, corrupt, logged);
    const bool ok = lost == 0 && corrupt == 0 && logged == 0;
    if (ownFolder && ok) fs::remove_all(folder);
    else if (!ok) std::printf("files kept in %s\n", folder.c_str());
    return ok ? 0 : 1;
}
