// Scenario "press PATH" and "drag PATH DX DY" go through the UI's pointer routing,
// one frame of the run per pointer event.
#include "harness/Scenario.h"
#include "harness/UITestDriver.h"

namespace vl {
namespace {

bool Drive(ScenarioRun& run, const std::function<UIDriveResult(UITestDriver&)>& act, std::string& error) {
    UITestDriver driver(run.world(), [&run] { run.RunFrame(); });
    UIDriveResult r = act(driver);
    if (!r) error = r.error;
    return r.ok;
}

}  // namespace

void UseRoutedScenarioPointer() {
    SetScenarioPointer({
        [](ScenarioRun& run, const std::string& path, std::string& error) {
            return Drive(
                run, [&](UITestDriver& d) { return d.Press(path); }, error);
        },
        [](ScenarioRun& run, const std::string& path, Vec2 delta, std::string& error) {
            return Drive(
                run, [&](UITestDriver& d) { return d.Drag(path, delta); }, error);
        },
    });
}

}  // namespace vl
