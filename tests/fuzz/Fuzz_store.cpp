// The progress store opening a damaged file. A valid store file is made once; each input damages
// a copy of it (a cut, then patches of bytes at places the input picks) and the store opens it,
// reads every value. Whatever the damage, the store must answer values or refuse
// the file with one line: never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/Log.h"
#include "engine/store/SqliteStore.h"

namespace fs = std::filesystem;

namespace {

fs::path g_folder;
std::string g_good;  // the bytes of a valid store file

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vl::log::SetSink({});
    std::string pattern = (fs::temp_directory_path() / "vl-fuzz-store-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    g_folder = pattern;
    std::atexit([] { fs::remove_all(g_folder); });
    {
        auto store = vl::SqliteStore::Open(g_folder / "good.db");
        for (int i = 0; i < 30; ++i) {
            store->SetInt("level" + std::to_string(i), i);
            store->SetFloat("volume" + std::to_string(i), 0.5f * i);
            store->SetString("name" + std::to_string(i), std::string(200, static_cast<char>('a' + i % 26)));
        }
    }
    g_good = ReadAll(g_folder / "good.db");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string file = g_good;
    size_t at = 0;
    // First two bytes: where the file is cut (0xffff keeps it whole).
    if (size >= 2) {
        const size_t cut = (static_cast<size_t>(data[0]) << 8 | data[1]);
        if (cut != 0xffff) file.resize(std::min(file.size(), cut * 4));
        at = 2;
    }
    // Then patches: two bytes of offset (in units of 2 bytes), one of length, the bytes.
    while (at + 3 <= size && !file.empty()) {
        const size_t offset = ((static_cast<size_t>(data[at]) << 8 | data[at + 1]) * 2) % file.size();
        const size_t length = std::min<size_t>(data[at + 2], size - at - 3);
        at += 3;
        for (size_t i = 0; i < length && offset + i < file.size(); ++i) file[offset + i] = static_cast<char>(data[at + i]);
        at += length;
    }
    fs::remove_all(g_folder / "damaged");
    fs::create_directories(g_folder / "damaged");
    const fs::path damaged = g_folder / "damaged" / "progress.db";
    std::ofstream(damaged, std::ios::binary).write(file.data(), static_cast<std::streamsize>(file.size()));
    {
        auto store = vl::SqliteStore::Open(damaged);
        for (const std::string& key : store->Keys()) (void)store->Find(key);
    }
    return 0;
}
