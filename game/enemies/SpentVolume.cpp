/*
 * Decides whether an enter event counts for a one-shot trigger box and retires that box; an owner
 * without a BoxCollider gives false and nothing to switch off.
 */
#include "game/enemies/SpentVolume.h"

#include "engine/physics/Collider.h"

namespace vl {

bool IsOwnLiveVolume(const Component& owner, const Collider& entered) {
    const BoxCollider* box = owner.GetComponent<BoxCollider>();
    return box && box->enabled() && box->isTrigger && !entered.isTrigger;
}

void SwitchOffVolume(const Component& owner) {
    if (BoxCollider* box = owner.GetComponent<BoxCollider>()) box->SetEnabled(false);
}

}  // namespace vl
