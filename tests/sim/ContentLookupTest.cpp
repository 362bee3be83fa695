// The content folder is found at run time: beside the program (an installed copy), else above it
// (a build inside the source tree); --content names another. The runner's --validate checks the
// folder it was given, so a fault planted in a copy is reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/ContentDir.h"
#include "engine/scene/SceneFile.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace vl {
namespace {

namespace fs = std::filesystem;

void MakeContent(const fs::path& dir) {
    fs::create_directories(dir);
    std::ofstream(dir / "build.json") << R"({"scenes": []})";
}

TEST(ContentLookupTest, BesideTheProgramElseAboveItElseWhereItWasLookedForFirst) {
    test::TempDir scratch;
    const fs::path root = scratch.Path();
    MakeContent(root / "tree" / "content");
    MakeContent(root / "installed" / "content");
    fs::create_directories(root / "tree" / "build" / "release" / "app" / "sim");
    fs::create_directories(root / "tree" / "content-less");
    fs::create_directories(root / "elsewhere" / "bin");
    fs::create_directories(root / "installed" / "bin" / "content");  // no build.json: not content
    struct Case {
        fs::path program, content;
    };
    const Case cases[] = {
        {root / "installed", root / "installed" / "content"},
        {root / "tree" / "build" / "release" / "app" / "sim", root / "tree" / "content"},
        {root / "installed" / "bin", root / "installed" / "content"},
        {root / "elsewhere" / "bin", root / "elsewhere" / "bin" / "content"},
    };
    for (const Case& c : cases) EXPECT_EQ(FindContentDir(c.program), c.content) << c.program;
}

// The game's content, copied, with the key prefab's collider taken out.
void CopyWithBrokenKey(const fs::path& to) {
    fs::copy(DefaultContentDir(), to, fs::copy_options::recursive);
    const fs::path key = to / "prefabs" / "Key.json";
    std::ifstream in(key);
    std::stringstream text;
    text << in.rdbuf();
    std::string json = text.str();
    const std::string collider = R"({"type": "BoxCollider", "size": [0.9, 1.4, 0.9], "isTrigger": true},)";
    const size_t at = json.find(collider);
    ASSERT_NE(at, std::string::npos) << "the key prefab changed: plant another fault";
    json.erase(at, collider.size());
    std::ofstream(key, std::ios::trunc) << json;
}

TEST(ContentLookupTest, ValidateChecksTheCopyItWasGivenOrFoundBesideIt) {
    const fs::path sim = fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "sim" / "vorlaine-sim";
    if (!fs::exists(sim)) GTEST_SKIP() << "vorlaine-sim is not built at " << sim;
    test::TempDir scratch;
    const fs::path dir = scratch.Path();
    CopyWithBrokenKey(dir / "content");
    // The program beside its content: a hard link keeps it the same file, found at its new place.
    std::error_code ec;
    fs::create_hard_link(sim, dir / "vorlaine-sim", ec);
    const std::string env = "ASAN_OPTIONS=detect_leaks=0 ";
    for (const std::string& command : {env + sim.string() + " --validate --content " + (dir / "content").string(),
                                       env + (dir / "vorlaine-sim").string() + " --validate"}) {
        if (ec && command.find(sim.string()) == std::string::npos) continue;  // no hard links here
        const test::ProgramRun r = test::RunProgram(command);
        EXPECT_EQ(r.exitCode, 1) << command << "\n"
                                 << r.output;
        EXPECT_NE(r.output.find("Key: needs a BoxCollider on the same object"), std::string::npos) << command << "\n"
                                                                                                   << r.output;
    }
    EXPECT_EQ(test::RunProgram(env + sim.string() + " --validate").exitCode, 0) << "the game's own content is sound";
}

}  // namespace
}  // namespace vl
