#pragma once
// Puts an object the controllable character carries back where the scene placed
// it, visible and solid, every time the object is enabled again. The start pose
// is captured once, on creation. The parent is left alone: an object re-enabled
// while still on the hold point gets its start pose in world space.
#include "engine/core/Engine.h"

namespace vl {

class CapsuleCollider;
class MeshRenderer;

class PickUpObjectsStart : public Component {
public:
    Vec3 startPosition;                    // world position captured on creation
    Vec3 startRotation;                    // world Euler angles (degrees) captured on creation
    Ref<MeshRenderer> meshRenderer;        // found on creation on the same object
    Ref<CapsuleCollider> capsuleCollider;  // found on creation on the same object

    void OnCreate() override;
    void OnEnable() override;
};

}  // namespace vl
