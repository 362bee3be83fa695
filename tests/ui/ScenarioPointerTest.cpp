// Scenario "press" and "drag" lines reach the UI through the pointer routing.
#include <sstream>

#include "engine/scene/SceneFile.h"
#include "harness/Scenario.h"
#include "support/Fixture.h"

namespace vl::test {
namespace {

// Panel starts active and is what both buttons hide, so its active flag tells whether a click
// arrived. Cover has the same size and position as Covered and comes later among the siblings, so
// it lies on top and takes the press; moving or reordering either one would void that case.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Panel", "components": [{"type": "RectTransform", "sizeDelta": [200, 200], "anchoredPosition": [0, 300]}]},
    {"name": "Close", "components": [
       {"type": "RectTransform", "sizeDelta": [300, 100], "anchoredPosition": [-500, 0]},
       {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "/Canvas/Panel", "method": "SetActive", "arg": false}]}]},
    {"name": "Volume", "components": [
       {"type": "RectTransform", "sizeDelta": [1000, 60], "anchoredPosition": [0, -300]},
       {"type": "Image"},
       {"type": "Slider", "value": 0.5}]},
    {"name": "Covered", "components": [
       {"type": "RectTransform", "sizeDelta": [300, 100], "anchoredPosition": [500, 0]},
       {"type": "Image"},
       {"type": "Button", "onClick": [{"target": "/Canvas/Panel", "method": "SetActive", "arg": false}]}]},
    {"name": "Cover", "components": [
       {"type": "RectTransform", "sizeDelta": [300, 100], "anchoredPosition": [500, 0]}, {"type": "Image"}],
     "children": [{"name": "Hidden", "active": false, "components": [{"type": "RectTransform"}]}]}
  ]}
]})";

struct ScenarioCase {
    const char* name;
    const char* lines;
    bool ok;
    // Searched for as a substring of the whole output, so a message may have more text around it.
    const char* outputPart;
};

TEST(ScenarioPointerTest, PressAndDragGoThroughTheRouting) {
    // The drag case starts from value 0.5 on a track 1000 units wide: 250 units add 250 / 1000,
    // giving 0.75.
    const ScenarioCase cases[] = {
        {"press clicks", "load Menu\npress /Canvas/Close\nexpect active /Canvas/Panel false\n", true, ""},
        {"covered button is not reached", "load Menu\npress /Canvas/Covered\nexpect active /Canvas/Panel true\n", true, ""},
        {"drag moves the slider", "load Menu\ndrag /Canvas/Volume 250 0\nexpect /Canvas/Volume:Slider.value == 0.75\n", true, ""},
        {"unknown path stops the run", "load Menu\npress /Canvas/Nope\n", false, "no object at /Canvas/Nope"},
        {"inactive element stops the run", "load Menu\npress /Canvas/Cover/Hidden\n", false, "/Canvas/Cover/Hidden is not active"},
    };
    for (const ScenarioCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh loader and run for each case keep a panel hidden by one case from leaking into
        // the next. The name "Menu" must match the load line of the scripts.
        auto loader = std::make_shared<FileSceneLoader>(Types());
        loader->SetSceneText("Menu", kScene);
        std::ostringstream out;
        ScenarioOptions options;
        options.loader = loader;
        // The run gets a bare pointer to the stream, so the stream is declared first and outlives
        // it.
        options.out = &out;
        ScenarioRun run(options);
        ScenarioResult result = run.Run(c.lines, "ui.scn");
        EXPECT_EQ(result.ok(), c.ok) << out.str();
        EXPECT_NE(out.str().find(c.outputPart), std::string::npos) << out.str();
    }
}

}  // namespace
}  // namespace vl::test
