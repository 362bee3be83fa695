// Scenario commands for walking a level without steering the player by hand:
//
//   teleport PATH X Y Z [YAW]    puts the object at (X, Y, Z), turned to YAW degrees
//                                (0 looks along +z, 90 along +x) with no pitch or roll
//
// A player placed this way is not undone by its movement's guard against jumps:
// the guard's last position moves with it.
#include <charconv>
#include <string>

#include "engine/scene/Registry.h"
#include "game/player/PlayerController.h"
#include "harness/Scenario.h"

namespace vl {
namespace {

bool Number(const std::string& s, float& out) { return ScenarioNumber(s, -kScenarioMaxMetres, kScenarioMaxMetres, out); }

bool Teleport(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    float x = 0, y = 0, z = 0, yaw = 0;
    if ((a.size() != 4 && a.size() != 5) || !Number(a[1], x) || !Number(a[2], y) || !Number(a[3], z) ||
        (a.size() == 5 && !Number(a[4], yaw))) {
        error = "usage: teleport PATH X Y Z [YAW] (finite numbers within +-" + TextInt(static_cast<long long>(kScenarioMaxMetres)) + ")";
        return false;
    }
    SceneObject* o = run.world().FindByPath(a[0]);
    if (!o) {
        error = "teleport: no object at " + a[0];
        return false;
    }
    o->transform().SetPosition({x, y, z});
    if (a.size() == 5) o->transform().SetEulerAngles({0, yaw, 0});
    if (auto* movement = o->GetComponent<PlayerController>()) movement->lastPosition = o->transform().position();
    return true;
}

[[maybe_unused]] const bool kRegistered = [] {
    RegisterScenarioCommand("teleport", Teleport);
    return true;
}();

}  // namespace
}  // namespace vl
