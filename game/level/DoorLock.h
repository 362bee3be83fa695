#pragma once
// The lock of a door that the level controller locked at level start. While
// locked the door's animator is off (the door cannot move) and the lock's box
// collider is what the aim ray finds (tag "Door"). Unlock spends a key and hands
// the door back to its DoorOpen.
#include "engine/core/Engine.h"

namespace vl {

class Animator;
class BoxCollider;
class DoorOpen;

class DoorLock : public Component {
public:
    Ref<BoxCollider> doorCollider;  // found at the lock's start on the same object
    Ref<DoorOpen> doorOpener;       // found at the lock's start on the same object
    Ref<Animator> doorAnimator;     // found at the lock's start on the same object
    bool unlocked = false;          // a key has been spent on this door

    void Unlock();

    void OnStart() override;
};

}  // namespace vl
