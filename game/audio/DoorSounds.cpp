#include "game/audio/DoorSounds.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "game/level/DoorLock.h"
#include "game/level/DoorOpen.h"

namespace vl {

void DescribeDoorSounds(Registry& registry) {
    registry.AddComponent<DoorSounds>()
        .Field("openClip", &DoorSounds::openClip)
        .Field("closeClip", &DoorSounds::closeClip)
        .Field("lockedClip", &DoorSounds::lockedClip)
        .Field("unlockClip", &DoorSounds::unlockClip)
        .Field("lockedRepeat", &DoorSounds::lockedRepeat)
        .Needs<AudioSource>();
}

void DoorSounds::OnStart() {
    source_ = GetComponent<AudioSource>();
    animator_ = GetComponentInParent<Animator>();
    lock_ = GetComponentInParent<DoorLock>();
    // What the door is at start makes no sound.
    wasAsked_ = animator_ && animator_->GetBool("Open");
    wasOpen_ = wasAsked_ && !Locked();
    wasUnlocked_ = lock_ && lock_->unlocked;
    if (DoorOpen* door = GetComponentInParent<DoorOpen>())
        door->changed.AddListener([self = Ref<DoorSounds>(this)] {
            if (DoorSounds* sounds = self.get()) sounds->DoorChanged();
        });
}

// Locked by the level at its start (a lock is enabled only then) and no key spent yet.
bool DoorSounds::Locked() const {
    const DoorLock* lock = lock_.get();
    return lock && lock->enabled() && !lock->unlocked;
}

void DoorSounds::DoorChanged() {
    Animator* animator = animator_.get();
    if (!animator) return;
    const bool asked = animator->GetBool("Open");
    const bool locked = Locked();
    const bool open = asked && !locked;
    const bool unlocked = lock_ && lock_->unlocked;
    if (unlocked && !wasUnlocked_) {
        Play(unlockClip);
        // Opened by the same turn of the key (the player stands at it): the creak
        // follows the click instead of cutting it off.
        if (open) Invoke(
            "Creak", [this] { Play(openClip); }, unlockClip ? unlockClip->length() : 0.0f);
    } else if (open && !wasOpen_) {
        Play(openClip);
    } else if (!open && wasOpen_) {
        Play(closeClip);
    }
    if (asked && !wasAsked_ && locked && time().time - lastRattle_ >= lockedRepeat) {
        lastRattle_ = time().time;
        Play(lockedClip);
    }
    wasAsked_ = asked;
    wasOpen_ = open;
    wasUnlocked_ = unlocked;
}

void DoorSounds::Play(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* source = source_.get();
    // Switched off, it keeps following the door without a sound.
    if (!source || !clip || !isActiveAndEnabled()) return;
    source->clip = clip;
    source->Play();
}

}  // namespace vl
