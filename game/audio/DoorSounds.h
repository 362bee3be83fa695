#pragma once
// The sounds of the door it sits in (its parent object): a creak when the door
// swings open, a thud when it falls shut, a rattle when someone comes to open it
// while it is locked, and the click of a key turning in its lock. The door's
// DoorOpen tells it when the door is asked to open or shut (its animator bool
// "Open") and when its DoorLock locks or unlocks it; the door's own code knows
// nothing of the sounds. It plays on the audio source of its own object.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class Animator;
class DoorLock;

class DoorSounds : public Component {
public:
    std::shared_ptr<AudioClip> openClip;    // the door swings open
    std::shared_ptr<AudioClip> closeClip;   // the door falls shut
    std::shared_ptr<AudioClip> lockedClip;  // someone tries the locked door
    std::shared_ptr<AudioClip> unlockClip;  // a key turns in the lock
    float lockedRepeat = 1.5f;              // s; a locked door rattles at most once in this time

    void OnStart() override;

private:
    void DoorChanged();
    void Play(const std::shared_ptr<AudioClip>& clip);
    bool Locked() const;

    Ref<AudioSource> source_;
    Ref<Animator> animator_;
    Ref<DoorLock> lock_;
    bool wasAsked_ = false;     // "Open" as last told
    bool wasOpen_ = false;      // asked and not locked: the door stands open
    bool wasUnlocked_ = false;  // the lock's key had been spent
    double lastRattle_ = -1e9;  // game time
};

}  // namespace vl
