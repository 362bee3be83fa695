#pragma once
// A character the player steers from outside: it walks straight ahead while W (or
// an on-screen control bound to StartWalking / StopWalking) is held and carries one
// object at a time from a pick-up zone ("objPickup") to a drop zone ("objLower").
//
// Carrying: PickUp switches the carried object's colliders off (it neither bumps
// the character nor fires zones while it rides on holdPoint) and hides the pick-up
// button; PutDown spends the drop zone (its capsule collider and its marker
// renderer off) and hides the drop button, leaving the object standing there.
//
// The walking speed is forwardSpeed times the frame duration per second, so it
// depends on the frame rate; a scene that wants a given speed sets forwardSpeed.
#include "engine/core/Engine.h"

namespace vl {

class Animator;
class CapsuleCollider;
class RigidBody;

class PersonControl : public Component {
public:
    Ref<Animator> animator;                 // on the same object, found when enabled; "Speed", "isDeath"
    Vec3 walkDirection;                     // world forward of the last walk step
    Ref<RigidBody> body;                    // on the same object, found on creation
    Ref<SceneObject> dropSpot;              // object of the drop zone entered last
    Vec3 dropPosition;                      // its position
    Ref<CapsuleCollider> dropSpotCollider;  // its capsule collider
    float forwardSpeed = 10;                // walking factor (see above)
    bool isWalking = false;                 // walking is requested
    bool isCarrying = false;                // an object is carried
    Ref<Transform> holdPoint;               // where a carried object sits (its parent)
    Ref<SceneObject> pickUpButton;          // shown in a pick-up zone while empty-handed
    Ref<SceneObject> dropButton;            // shown in a drop zone while carrying
    Ref<SceneObject> carriedObject;         // the pick-up zone entered last; after PickUp, what is carried

    void StartWalking();
    void StopWalking();
    void PickUp();
    void PutDown();

    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Sequence WalkSequence();
};

}  // namespace vl
