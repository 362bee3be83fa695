/*
 * On entry the volume reveals the figure, fires its "Show" trigger, then runs Disarm. A missing
 * figure is only logged, so the volume is spent and the doors are blocked in that case too.
 */
#include "game/enemies/CommingScreamer.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/SceneSupport.h"
#include "game/enemies/SpentVolume.h"
#include "game/level/DoorOpen.h"

namespace vl {

void DescribeCommingScreamer(Registry& registry) {
    registry.AddComponent<CommingScreamer>()
        .Field("scareAnimator", &CommingScreamer::scareAnimator, kRequired)
        .Field("doors", &CommingScreamer::doors)
        .Needs<BoxCollider>()
        .Triggers(&CommingScreamer::scareAnimator, {"Show"})
        .Check(RequireTriggerVolume);
}

void CommingScreamer::OnTriggerEnter(Collider& other) {
    if (!IsOwnLiveVolume(*this, other)) return;
    if (Animator* figure = scareAnimator.get()) {
        // The figure's object is made active before its animator gets the trigger.
        figure->object().SetActive(true);
        figure->SetTrigger("Show");
    } else {
        log::Error(object().Path() + " CommingScreamer: scareAnimator is not set; no figure is shown");
    }
    Disarm();
}

void CommingScreamer::Disarm() {
    SwitchOffVolume(*this);
    // Empty entries in the list are skipped.
    for (const Ref<DoorOpen>& door : doors)
        if (DoorOpen* d = door.get()) d->SetSecondOpenerBlocked(true);
}

}  // namespace vl
