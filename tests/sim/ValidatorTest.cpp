/*
 * Runs the content validator over a small content folder and compares its problem lines word for
 * word. The fixture writes a build list, one scene and one prefab to a temporary folder, then
 * hands the loader two more scenes as plain text. Tests either validate everything with
 * ValidateContent or set the text of a scene "Reqs" and validate only that with ValidateScene.
 * SceneRules adds the game's own checks and says which scenes count as playable.
 */
#include "engine/scene/SceneValidator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneReport.h"
#include "sim/SimProbe.h"
#include "support/TempDir.h"
#include "support/Types.h"

namespace vl::test {
namespace {

class ValidatorTest : public ::testing::Test {
protected:
    // The four scenes differ in where they come from: "Good" and "BadScene" exist only as text
    // given to the loader, "Missing" is listed but exists nowhere, and "OffTheList" is on disk but
    // not in the build list. Each ofstream is a temporary, so its file is closed before the next
    // statement runs.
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
    TempDir scratch;
    // Initialised from scratch, so it has to stay declared after it.
    const std::string dir = scratch.Path().string();
    std::unique_ptr<FileSceneLoader> loader;
};

TEST_F(ValidatorTest, ReportsEveryBrokenSceneAndPrefab) {
    ValidationReport r = ValidateContent(*loader);
    EXPECT_EQ(loader->SceneNames(), (std::vector<std::string>{"Good", "BadScene", "Missing", "OffTheList"}));
    EXPECT_EQ(r.scenes, 4);
    EXPECT_EQ(r.prefabs, 1);
    // The order is part of the check: build list order first, then the scene found only in the
    // folder, then prefabs. "Good" adds no line.
    EXPECT_EQ(r.problems, (std::vector<std::string>{
                              "BadScene.json: /A SimProbe.count: expected a whole number",
                              "Missing.json: cannot read " + dir + "/scenes/Missing.json",
                              "OffTheList.json: /A: layer: unknown layer \"Nope\" (layers: Default, TransparentFX, "
                              "Ignore Raycast, Water, UI, Player, Enemy, Door)",
                              "prefabs/BadPrefab.json: /P: unknown key \"positon\" (keys: name, tag, layer, active, "
                              "oncePerRun, position, rotation, scale, components, children, prefab)",
                          }));
}

TEST_F(ValidatorTest, GameRulesSeeTheSceneAsAuthored) {
    std::vector<std::string> seen;
    SceneRules rules;
    // The check runs only for a scene that could be built, so of the four scenes it sees "Good"
    // alone.
    rules.checks.push_back([&](const std::string& scene, World& built, SceneReport& report) {
        seen.push_back(scene);
        for (SimProbe* p : built.FindAll<SimProbe>(true)) {
            EXPECT_EQ(p->frames, 0);  // nothing ran
            if (p->count > 2) report(p->object(), "SimProbe.count", "above 2");
        }
    });
    ValidationReport r = ValidateContent(*loader, rules);
    EXPECT_EQ(seen, std::vector<std::string>{"Good"});
    // The four problems of the plain run plus the one from the rule. The rule's line comes first
    // because "Good" is first in the build list.
    ASSERT_EQ(r.problems.size(), 5u);
    EXPECT_EQ(r.problems[0], "Good.json: /A SimProbe.count: above 2");
}

// What a type declares beside its fields (Describe), told with the file, the object and
// the field.
TEST_F(ValidatorTest, TypeRequirementsAreToldWithFileObjectAndField) {
    struct Case {
        const char* name;
        std::string objects;
        bool playable;
        std::vector<std::string> expected;
    };
    // Has a SimProbe beside the PanelProbe and a panel that points at /P, so the only problems
    // left are those of the panel object itself.
    const std::string probe = R"({"name": "A", "components": [{"type": "SimProbe"}, {"type": "PanelProbe", "panel": "/P"}]})";
    const Case cases[] = {
        {"a game type without its companion", R"([{"name": "Door", "components": [{"type": "DoorOpen"}]}])", true, {"Reqs.json: /Door DoorOpen: needs a Animator on the same object"}},
        {"a reference left empty and no companion", R"([{"name": "A", "components": [{"type": "PanelProbe"}]}])", true, {"Reqs.json: /A PanelProbe.panel: is not set", "Reqs.json: /A PanelProbe: needs a SimProbe on the same object"}},
        {"a panel without its child or its animator", R"([{"name": "P"}, )" + probe + "]", true, {"Reqs.json: /P PanelProbe.panel: needs a direct child named \"OK\"", "Reqs.json: /P PanelProbe.panel: needs an Animator with the trigger \"Show\""}},
        {"triggers are asked only of scenes the game plays", R"([{"name": "P"}, )" + probe + "]", false, {"Reqs.json: /P PanelProbe.panel: needs a direct child named \"OK\""}},
        {"a child without its component", R"([{"name": "P", "children": [{"name": "OK"}]}, )" + probe + "]", false, {"Reqs.json: /P/OK PanelProbe.panel: the child \"OK\" needs a SimProbe"}},
    };
    for (const Case& c : cases) {
        // Each case replaces the text under the same name, which is why all expected lines start
        // with "Reqs.json".
        loader->SetSceneText("Reqs", std::string(R"({"objects": )") + c.objects + "}");
        SceneRules rules;
        rules.playable = [&](const std::string&) { return c.playable; };
        EXPECT_EQ(ValidateScene(*loader, "Reqs", rules), c.expected) << c.name;
    }
}

TEST_F(ValidatorTest, BrokenOrEmptyBuildListIsAProblem) {
    std::ofstream(dir + "/build.json") << R"({"scenes": []})";
    // A new loader for each version of the file, so the result cannot rest on the list the
    // fixture's loader was made with.
    FileSceneLoader empty(Types(), dir);
    EXPECT_EQ(ValidateContent(empty).problems.front(), "build.json: the build list is empty");
    std::ofstream(dir + "/build.json") << R"({"scenes": 1})";
    FileSceneLoader broken(Types(), dir);
    EXPECT_EQ(ValidateContent(broken).problems.front(), "build.json: expected {\"scenes\": [\"<scene name>\", ...]}");
}

}  // namespace
}  // namespace vl::test
