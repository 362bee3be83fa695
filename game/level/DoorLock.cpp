#include "game/level/DoorLock.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"
#include "game/level/DoorOpen.h"

namespace vl {

void DescribeDoorLock(Registry& registry) {
    registry.AddComponent<DoorLock>()
        .Field("doorCollider", &DoorLock::doorCollider)
        .Field("doorOpener", &DoorLock::doorOpener)
        .Field("doorAnimator", &DoorLock::doorAnimator)
        .Field("unlocked", &DoorLock::unlocked)
        .Method("Unlock", &DoorLock::Unlock)
        .Needs<BoxCollider, DoorOpen, Animator>()
        .Check([](const DoorLock& lock, SceneReport& report) {
            // A door starts as an ordinary door; the level locks some at start.
            const SceneObject& o = lock.object();
            if (!o.CompareTag("Door")) report(o, "DoorLock", "the door is not tagged \"Door\", so the door button never shows");
            if (lock.enabled()) report(o, "DoorLock.enabled", "must be false in the scene: the level enables the locks it picks");
            if (const BoxCollider* box = o.GetComponent<BoxCollider>(); box && box->enabled())
                report(o, "BoxCollider.enabled", "a door's lock box must be off in the scene");
            const Animator* a = o.GetComponent<Animator>();
            const int open = a && a->controller ? a->controller->FindParameter("Open") : -1;
            if (a && (open < 0 || a->controller->parameters[open].type != AnimParamType::Bool))
                report(o, "Animator.controller", "a door's animator needs the bool \"Open\"");
        });
}

// Runs when the level controller first enables the lock, that is when it locks the door.
void DoorLock::OnStart() {
    doorAnimator = GetComponent<Animator>();
    doorCollider = GetComponent<BoxCollider>();
    doorOpener = GetComponent<DoorOpen>();
    if (doorOpener) doorOpener->SetEnabled(false);
    if (doorAnimator) doorAnimator->SetEnabled(false);
    RefreshDoorNavigation(object());
    if (doorOpener) doorOpener->changed.Invoke();
}

void DoorLock::Unlock() {
    // A second tap on the door button before the prompt goes must not spend another key.
    if (unlocked) return;
    if (GameManager* level = GameManager::instance.get()) level->SetKeyCount(level->GetKeyCount() - 1);
    if (doorAnimator) doorAnimator->SetEnabled(true);
    if (doorCollider) doorCollider->SetEnabled(false);  // the aim ray no longer finds the lock
    if (doorOpener) doorOpener->SetEnabled(true);       // its start schedules the checks if it never ran
    unlocked = true;
    RefreshDoorNavigation(object());
    if (doorOpener) doorOpener->changed.Invoke();
}

}  // namespace vl
