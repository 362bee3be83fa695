/*
 * Finds the content folder by walking up from the running program, and keeps the result behind one
 * mutex shared by getter and setter.
 */
#include "engine/platform/ContentDir.h"

#include <mutex>

namespace vl {
namespace {

namespace fs = std::filesystem;

struct ContentState {
    std::mutex mutex;
    std::string set, found;
    bool searched = false;
};

ContentState& State() {
    static ContentState state;
    return state;
}

fs::path ProgramDir() {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : self.parent_path();
}

}  // namespace

fs::path FindContentDir(const fs::path& programDir) {
    std::error_code ec;
    for (fs::path dir = programDir;; dir = dir.parent_path()) {
        if (fs::is_regular_file(dir / "content" / "build.json", ec)) return dir / "content";
        // The parent of a root is the root itself, so without this check the loop would never end.
        if (!dir.has_relative_path()) break;  // the root has been looked at
    }
    return programDir / "content";
}

std::string ContentDir() {
    ContentState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Checked before the cached search, so clearing the set folder brings back any earlier result
    // without searching again.
    if (!s.set.empty()) return s.set;
    if (!s.searched) {
        s.found = FindContentDir(ProgramDir()).string();
        s.searched = true;
    }
    return s.found;
}

void SetContentDir(std::string folder) {
    ContentState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.set = std::move(folder);
}

}  // namespace vl
