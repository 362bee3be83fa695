/*
 * Opens and shuts a door by distance and keeps its navigation in step. A repeating check works out
 * the wanted state, SetOpen passes it to the animator and tells listeners, and
 * RefreshDoorNavigation derives blocking from the animator and the lock. DoorLock calls that last
 * function too, so it reads everything from the object it is given.
 */
#include "game/level/DoorOpen.h"

#include "engine/anim/Animator.h"
#include "engine/nav/NavDoor.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"
#include "game/level/DoorLock.h"

namespace vl {

void DescribeDoorOpen(Registry& registry) {
    registry.AddComponent<DoorOpen>()
        .Field("doorAnimator", &DoorOpen::doorAnimator)
        .Field("secondOpener", &DoorOpen::secondOpener)
        .Field("secondOpenerBlocked", &DoorOpen::secondOpenerBlocked)
        .Method("CheckProximity", &DoorOpen::CheckProximity)
        .Method("SetSecondOpenerBlocked", &DoorOpen::SetSecondOpenerBlocked)
        .Needs<Animator>();
}

void DoorOpen::OnStart() {
    doorAnimator = GetComponent<Animator>();
    if (!doorAnimator) log::Error(object().Path() + " DoorOpen: no Animator on the door");
    InvokeRepeating(
        "CheckProximity", [this] { CheckProximity(); }, kFirstCheck, kCheckPeriod);
}

void DoorOpen::CheckProximity() {
    GameManager* level = GameManager::instance.get();
    Transform* player = level ? level->GetPlayerTransform() : nullptr;
    Animator* animator = doorAnimator.get();
    // Without a player or an animator the door keeps its last state instead of closing.
    if (!player || !animator) return;

    const Vec3 door = transform().position();
    // The distance is between the two positions in full, height included; exactly 4 units still
    // counts as open.
    bool open = Distance(door, player->position()) <= kOpenDistance;
    // The second opener only ever opens: closing is the player's distance alone, so
    // a figure standing in the doorway keeps the door open against the player.
    if (!secondOpenerBlocked && secondOpener && Distance(door, secondOpener->position()) <= kOpenDistance &&
        secondOpener->object().activeInHierarchy())
        open = true;
    SetOpen(open);
    RefreshDoorNavigation(object());
}

void DoorOpen::SetOpen(bool open) {
    Animator* animator = doorAnimator.get();
    // Checks repeat ten times a second, so this return limits `changed` to real transitions.
    if (!animator || animator->GetBool("Open") == open) return;
    animator->SetBool("Open", open);
    // Invoked after the bool is set, so listeners read the new state, but before CheckProximity
    // refreshes the navigation.
    changed.Invoke();
}

void RefreshDoorNavigation(SceneObject& door) {
    NavDoor* nav = door.GetComponent<NavDoor>();
    if (!nav) return;
    const DoorLock* lock = door.GetComponent<DoorLock>();
    Animator* animator = door.GetComponent<Animator>();
    // A locked door's checks still set "Open" with its animator off: it stays shut.
    const bool locked = lock && lock->enabled() && !lock->unlocked;
    // A door without an animator counts as shut, so its NavDoor stays blocked.
    const bool blocked = locked || !(animator && animator->GetBool("Open"));
    if (nav->blocked != blocked) nav->SetBlocked(blocked);
}

}  // namespace vl
