/*
 * The first accepted entry asks the interface for its scare, then disarms the volume. Disarm runs
 * even when no interface exists, so the trigger is spent without a scare in that case.
 */
#include "game/enemies/ScreamerTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/SceneSupport.h"
#include "game/core/UIManager.h"
#include "game/enemies/SpentVolume.h"

namespace vl {

void DescribeScreamerTrigger(Registry& registry) {
    registry.AddComponent<ScreamerTrigger>().Field("hiddenObject", &ScreamerTrigger::hiddenObject, kRequired).Needs<BoxCollider>().Check(RequireTriggerVolume);
}

void ScreamerTrigger::OnTriggerEnter(Collider& other) {
    if (!IsOwnLiveVolume(*this, other)) return;
    if (UIManager* ui = UIManager::instance.get()) ui->ShowScare();
    Disarm();
}

void ScreamerTrigger::Disarm() {
    // An unset hiddenObject is skipped and the volume still switches off.
    if (SceneObject* hidden = hiddenObject.get()) hidden->SetActive(false);
    SwitchOffVolume(*this);
}

}  // namespace vl
