/*
 * Remembers an object's world pose on creation and restores it on each enable, together with its
 * renderer and capsule. OnEnable relies on OnCreate having filled the pose and the references.
 */
#include "game/level/PickUpObjectsStart.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribePickUpObjectsStart(Registry& registry) {
    registry.AddComponent<PickUpObjectsStart>()
        .Field("startPosition", &PickUpObjectsStart::startPosition)
        .Field("startRotation", &PickUpObjectsStart::startRotation)
        .Field("meshRenderer", &PickUpObjectsStart::meshRenderer)
        .Field("capsuleCollider", &PickUpObjectsStart::capsuleCollider);
}

// Overwrites whatever the four registered fields held before, so the pose and components come from
// the object itself.
void PickUpObjectsStart::OnCreate() {
    meshRenderer = GetComponent<MeshRenderer>();
    capsuleCollider = GetComponent<CapsuleCollider>();
    startPosition = transform().position();
    startRotation = transform().eulerAngles();
}

void PickUpObjectsStart::OnEnable() {
    transform().SetPosition(startPosition);
    // A missing renderer or capsule is skipped and the pose is still restored.
    if (meshRenderer) meshRenderer->SetEnabled(true);
    if (capsuleCollider) capsuleCollider->SetEnabled(true);
    transform().SetEulerAngles(startRotation);
}

}  // namespace vl
