#include "game/level/DoorOpen.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"

namespace vl {

VL_COMPONENT(DoorOpen)
    .Field("doorAnimator", &DoorOpen::doorAnimator)
    .Field("secondOpener", &DoorOpen::secondOpener)
    .Field("secondOpenerBlocked", &DoorOpen::secondOpenerBlocked)
    .Method("CheckProximity", &DoorOpen::CheckProximity)
    .Method("SetSecondOpenerBlocked", &DoorOpen::SetSecondOpenerBlocked);

void DoorOpen::OnStart() {
    doorAnimator = GetComponent<Animator>();
    if (!doorAnimator) log::Error(object().Path() + " DoorOpen: no Animator on the door");
    InvokeRepeating("CheckProximity", [this] { CheckProximity(); }, kFirstCheck, kCheckPeriod);
}

void DoorOpen::CheckProximity() {
    GameManager* level = GameManager::instance.get();
    Transform* player = level ? level->GetPlayerTransform() : nullptr;
    Animator* animator = doorAnimator.get();
    if (!player || !animator) return;

    const Vec3 door = transform().position();
    const bool open = animator->GetBool("Open");
    if (Distance(door, player->position()) <= kOpenDistance) {
        if (!open) animator->SetBool("Open", true);
    } else if (open) {
        animator->SetBool("Open", false);
    }

    // The second opener only ever opens: closing is the player's distance alone, so
    // a figure standing in the doorway keeps the door open against the player.
    if (secondOpenerBlocked || !secondOpener) return;
    if (Distance(door, secondOpener->position()) > kOpenDistance) return;
    if (!secondOpener->object().activeInHierarchy()) return;
    if (animator->GetBool("Open")) return;
    animator->SetBool("Open", true);
}

}  // namespace vl
