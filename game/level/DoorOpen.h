#pragma once
// A door that opens by itself while the player is within 4 units and closes when
// the player walks away, by the animator bool "Open". One optional second object
// (a moving figure) can also hold it open until a scare trigger blocks that.
// Distances are checked ten times a second, the first check one second after start.
// `changed` tells whoever follows the door (its sounds) when it is asked to open or shut and
// when its lock locks or unlocks it.
#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace vl {

class Animator;

class DoorOpen : public Component {
public:
    static constexpr float kOpenDistance = 4.0f;  // units, inclusive, for both openers
    static constexpr float kFirstCheck = 1.0f;    // seconds after start
    static constexpr float kCheckPeriod = 0.1f;   // seconds between checks

    Ref<Animator> doorAnimator;        // found at start on the same object
    Ref<Transform> secondOpener;       // optional second object that also opens the door
    bool secondOpenerBlocked = false;  // when set, secondOpener no longer opens the door
    Event<> changed;                   // "Open" changed, or the door's lock locked or unlocked it

    // Asks the door to open or shut through its animator's "Open"; a change is told to `changed`.
    void SetOpen(bool open);
    bool SecondOpenerBlocked() const { return secondOpenerBlocked; }
    void SetSecondOpenerBlocked(bool blocked) { secondOpenerBlocked = blocked; }
    void CheckProximity();

    void OnStart() override;
};

// Shuts the door's navigation polygons (its NavDoor, when it has one) while the door
// is locked or closed, and opens them while it stands open, so enemies route around
// a shut door or wait at it instead of walking through.
void RefreshDoorNavigation(SceneObject& door);

}  // namespace vl
