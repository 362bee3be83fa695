#pragma once
// Puts a carried object back at its start pose every time it is enabled again,
// with its pick-up zone a trigger again (capsule on, as a trigger) and its box
// collider off. The start pose is captured once, on creation; the parent is left
// alone.
#include "engine/core/Engine.h"

namespace vl {

class BoxCollider;
class CapsuleCollider;

class ResetPickup : public Component {
public:
    Vec3 startPosition;                    // world position captured on creation
    Vec3 startRotation;                    // world Euler angles (degrees) captured on creation
    Ref<CapsuleCollider> capsuleCollider;  // found on creation on the same object
    Ref<BoxCollider> boxCollider;          // found on creation on the same object

    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace vl
