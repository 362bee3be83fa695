/*
 * Returns an object to the pose captured in OnCreate whenever it is enabled, and resets its two
 * colliders to their pick-up state. Either collider may be absent; the pose is restored
 * regardless.
 */
#include "game/level/ResetPickup.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeResetPickup(Registry& registry) {
    registry.AddComponent<ResetPickup>()
        .Field("startPosition", &ResetPickup::startPosition)
        .Field("startRotation", &ResetPickup::startRotation)
        .Field("capsuleCollider", &ResetPickup::capsuleCollider)
        .Field("boxCollider", &ResetPickup::boxCollider);
}

void ResetPickup::OnCreate() {
    startPosition = transform().position();
    startRotation = transform().eulerAngles();
    capsuleCollider = GetComponent<CapsuleCollider>();
    boxCollider = GetComponent<BoxCollider>();
}

void ResetPickup::OnEnable() {
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    if (boxCollider) boxCollider->SetEnabled(false);
    transform().SetPosition(startPosition);
    transform().SetEulerAngles(startRotation);
    // Being enabled and being a trigger are separate states: switching the capsule on would not
    // undo an earlier change to solid.
    if (capsuleCollider) capsuleCollider->isTrigger = true;
}

}  // namespace vl
