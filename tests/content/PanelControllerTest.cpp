// The panel animators of the content folder, run as authored: a panel closed by two quick
// taps opens again and stays open. The second tap's "Hide" comes while the hide animation
// plays; a controller that does not take it there leaves it set on the hidden panel, and the
// next "Show" is followed at once by that old "Hide".
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneFile.h"
#include "game/util/FuncAnim.h"
#include "support/Fixture.h"

namespace vl::test {
namespace {

struct AuthoredController {
    std::string where;  // "prefabs/AdPanels.json Panel"
    std::string json;
    friend void PrintTo(const AuthoredController& c, std::ostream* os) { *os << c.where; }
};

// Every controller of the content whose "Hide" trigger closes something.
std::vector<AuthoredController> HidingControllers() {
    namespace fs = std::filesystem;
    std::vector<AuthoredController> found;
    for (const char* folder : {"scenes", "prefabs"}) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(fs::path(DefaultContentDir()) / folder))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            const nlohmann::json doc = nlohmann::json::parse(std::ifstream(file));
            if (!doc.contains("assets") || !doc["assets"].contains("AnimatorController")) continue;
            for (const auto& [name, c] : doc["assets"]["AnimatorController"].items()) {
                bool closes = false;
                for (const auto& t : c.value("transitions", nlohmann::json::array()))
                    for (const auto& cond : t.value("conditions", nlohmann::json::array()))
                        closes = closes || cond.value("param", "") == "Hide";
                if (closes) found.push_back({std::string(folder) + "/" + file.filename().string() + " " + name, c.dump()});
            }
        }
    }
    return found;
}

class PanelControllers : public WorldTest, public ::testing::WithParamInterface<AuthoredController> {};

TEST_P(PanelControllers, ASecondQuickCloseLeavesNothingForTheNextOpen) {
    JsonValue doc;
    std::string error;
    ASSERT_TRUE(ParseJson(GetParam().json, doc, error)) << error;
    auto controller = MakeAnimatorController(doc, error);
    ASSERT_TRUE(controller) << error;
    SceneObject& panel = Make("Panel");
    panel.AddComponent<FuncAnim>();
    Animator* animator = panel.AddComponent<Animator>([&](Animator& a) { a.controller = controller; });
    // Opened the way a panel was opened before it cleared old triggers: only the controller
    // can keep the panel open here.
    const auto open = [&] {
        panel.SetActive(true);
        animator->SetTrigger("Show");
    };
    open();
    StepSeconds(0.5f);
    animator->SetTrigger("Hide");
    Step(2);
    ASSERT_TRUE(panel.activeSelf()) << "the hide animation ended within two frames";
    animator->SetTrigger("Hide");
    StepSeconds(0.5f);
    EXPECT_FALSE(panel.activeSelf());
    open();
    StepSeconds(1.0f);
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_TRUE(logs.Errors().empty()) << ::testing::PrintToString(logs.Errors());
}

INSTANTIATE_TEST_SUITE_P(Content, PanelControllers, ::testing::ValuesIn(HidingControllers()), [](const auto& info) {
    std::string name;
    for (char c : info.param.where)
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
    return name;
});

}  // namespace
}  // namespace vl::test
