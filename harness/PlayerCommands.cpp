// Scenario commands for a finger that stays on the screen, such as a thumb on the
// stick while the player walks:
//
//   hold PATH DX DY    a second pointer goes down at the centre of PATH, moves DX DY
//                      pixels (a frame each) and stays down
//   release PATH       that pointer comes up at the centre of PATH (a frame)
//
// The pointer is routed like any other, so `press` and `drag` (the first pointer)
// work while it is held.
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/scene/Registry.h"
#include "engine/ui/UIEventSystem.h"
#include "harness/Scenario.h"

namespace vl {
namespace {

constexpr int kHeldPointer = 1;

std::optional<Vec2> CentreOf(ScenarioRun& run, const std::string& path, std::string& error) {
    SceneObject* o = run.world().FindByPath(path);
    if (!o) {
        error = "no object at " + path;
        return std::nullopt;
    }
    if (!o->activeInHierarchy()) {
        error = path + " is not active";
        return std::nullopt;
    }
    auto centre = UIEventSystem::ScreenCenterOf(*o);
    if (!centre) error = path + " is not under a canvas";
    return centre;
}

bool Number(const std::string& text, float& out) {
    return ScenarioNumber(text, -kScenarioMaxPixels, kScenarioMaxPixels, out);
}

bool Hold(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    Vec2 delta;
    if (a.size() != 3 || !Number(a[1], delta.x) || !Number(a[2], delta.y)) {
        error = "usage: hold PATH DX DY (finite numbers of pixels within +-" + TextInt(static_cast<long long>(kScenarioMaxPixels)) + ")";
        return false;
    }
    auto centre = CentreOf(run, a[0], error);
    if (!centre) return false;
    Input& input = run.world().input();
    input.QueuePointer(kHeldPointer, PointerPhase::Down, *centre);
    run.RunFrame();
    // Half-way first, so the move passes the drag threshold before it ends.
    input.QueuePointer(kHeldPointer, PointerPhase::Move, *centre + delta * 0.5f);
    run.RunFrame();
    input.QueuePointer(kHeldPointer, PointerPhase::Move, *centre + delta);
    run.RunFrame();
    return true;
}

bool Release(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() != 1) {
        error = "usage: release PATH";
        return false;
    }
    auto centre = CentreOf(run, a[0], error);
    if (!centre) return false;
    run.world().input().QueuePointer(kHeldPointer, PointerPhase::Up, *centre);
    run.RunFrame();
    return true;
}

[[maybe_unused]] const bool kRegistered = [] {
    RegisterScenarioCommand("hold", Hold);
    RegisterScenarioCommand("release", Release);
    return true;
}();

}  // namespace
}  // namespace vl
