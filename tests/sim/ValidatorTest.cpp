#include "engine/scene/SceneValidator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/SceneFile.h"
#include "sim/SimProbe.h"
#include "support/TempDir.h"
#include "support/Types.h"

namespace vl::test {
namespace {

class ValidatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir + "/prefabs");
        std::filesystem::create_directories(dir + "/scenes");
        std::ofstream(dir + "/scenes/OffTheList.json") << R"({"objects": [{"name": "A", "layer": "Nope"}]})";
        std::ofstream(dir + "/build.json") << R"({"scenes": ["Good", "BadScene", "Missing"]})";
        std::ofstream(dir + "/prefabs/BadPrefab.json") << R"({"object": {"name": "P", "positon": [0, 0, 0]}})";
        loader = std::make_unique<FileSceneLoader>(Types(), dir);
        loader->SetSceneText("Good", R"({"objects": [{"name": "A", "components": [{"type": "SimProbe", "count": 3}]}]})");
        loader->SetSceneText("BadScene", R"({"objects": [{"name": "A", "components": [{"type": "SimProbe", "count": []}]}]})");
    }
    void TearDown() override { RegisterSceneCheck("count", {}); }
    TempDir scratch;
    const std::string dir = scratch.Path().string();
    std::unique_ptr<FileSceneLoader> loader;
};

TEST_F(ValidatorTest, ReportsEveryBrokenSceneAndPrefab) {
    ValidationReport r = ValidateContent(*loader);
    EXPECT_EQ(loader->SceneNames(), (std::vector<std::string>{"Good", "BadScene", "Missing", "OffTheList"}));
    EXPECT_EQ(r.scenes, 4);
    EXPECT_EQ(r.prefabs, 1);
    EXPECT_EQ(r.problems, (std::vector<std::string>{
                              "BadScene.json: /A SimProbe.count: expected a whole number",
                              "Missing.json: cannot read " + dir + "/scenes/Missing.json",
                              "OffTheList.json: /A: layer: unknown layer \"Nope\" (layers: Default, TransparentFX, "
                              "Ignore Raycast, Water, UI, Player, Enemy, Door)",
                              "prefabs/BadPrefab.json: /P: unknown key \"positon\" (keys: name, tag, layer, active, "
                              "oncePerRun, position, rotation, scale, components, children, prefab)",
                          }));
}

TEST_F(ValidatorTest, RegisteredChecksSeeTheSceneAsAuthored) {
    std::vector<std::string> seen;
    RegisterSceneCheck("count", [&](const std::string& scene, World& built, std::vector<std::string>& problems) {
        seen.push_back(scene);
        for (SimProbe* p : built.FindAll<SimProbe>(true)) {
            EXPECT_EQ(p->frames, 0);  // nothing ran
            if (p->count > 2) problems.push_back(scene + ".json: " + p->object().Path() + " SimProbe.count: above 2");
        }
    });
    ValidationReport r = ValidateContent(*loader);
    EXPECT_EQ(seen, std::vector<std::string>{"Good"});
    ASSERT_EQ(r.problems.size(), 5u);
    EXPECT_EQ(r.problems[0], "Good.json: /A SimProbe.count: above 2");
}

TEST_F(ValidatorTest, BrokenOrEmptyBuildListIsAProblem) {
    std::ofstream(dir + "/build.json") << R"({"scenes": []})";
    FileSceneLoader empty(Types(), dir);
    EXPECT_EQ(ValidateContent(empty).problems.front(), "build.json: the build list is empty");
    std::ofstream(dir + "/build.json") << R"({"scenes": 1})";
    FileSceneLoader broken(Types(), dir);
    EXPECT_EQ(ValidateContent(broken).problems.front(), "build.json: expected {\"scenes\": [\"<scene name>\", ...]}");
}

}  // namespace
}  // namespace vl::test
