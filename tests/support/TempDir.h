#pragma once
// A folder of its own for a test that writes files. ctest runs every case as its own process,
// many at once, so a fixed name under the temporary folder is shared by whichever cases run
// together: one reads what another is half-way through writing. The name carries the process,
// the test and a random part made by mkdtemp, and the folder goes away with everything in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vl::test {

class TempDir {
public:
    TempDir() {
        namespace fs = std::filesystem;
        std::string name = "vl-" + std::to_string(::getpid()) + "-";
        if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
            name += std::string(info->test_suite_name()) + "." + info->name() + "-";
        // Parameterised names hold '/', which would make a path of several folders.
        for (char& c : name)
            if (c == '/') c = '_';
        std::string pattern = (fs::temp_directory_path() / (name + "XXXXXX")).string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) {
            ADD_FAILURE() << "cannot make a folder from " << pattern;
            return;
        }
        path_ = buffer.data();
    }
    ~TempDir() {
        namespace fs = std::filesystem;
        if (path_.empty()) return;
        std::error_code ec;
        // Tests may leave folders without permissions behind; give them back before removing.
        for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace vl::test
