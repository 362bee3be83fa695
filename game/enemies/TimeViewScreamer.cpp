/*
 * Shows scareObject when the player enters an armed volume, hides it on exit and then rests before
 * the next show. Entry only reads armed; exit clears it and RearmSequence sets it again after the
 * wait. OnEnable restarts the wait when the volume is unarmed and no rest is running, since
 * otherwise nothing would set armed again.
 */
#include "game/enemies/TimeViewScreamer.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"
#include "game/core/SceneSupport.h"

namespace vl {

void DescribeTimeViewScreamer(Registry& registry) {
    registry.AddComponent<TimeViewScreamer>()
        .Field("scareObject", &TimeViewScreamer::scareObject, kRequired)
        .Field("armed", &TimeViewScreamer::armed)
        .Needs<BoxCollider>()
        .Check(RequireTriggerVolume);
}

namespace {
// The controller's default, for a volume placed in a scene without one.
constexpr float kDefaultRearmDelay = 30.0f;
}  // namespace

void TimeViewScreamer::OnTriggerEnter(Collider& other) {
    if (!other.object().CompareTag("Player") || !armed) return;
    if (SceneObject* scare = scareObject.get()) scare->SetActive(true);
}

void TimeViewScreamer::OnTriggerExit(Collider& other) {
    if (!other.object().CompareTag("Player")) return;
    if (SceneObject* scare = scareObject.get()) scare->SetActive(false);
    armed = false;
    rearm_ = StartSequence(RearmSequence());
}

void TimeViewScreamer::OnEnable() {
    if (!armed && !rearm_.running()) rearm_ = StartSequence(RearmSequence());
}

Sequence TimeViewScreamer::RearmSequence() {
    // The delay is read once, before the wait, so changing lookScareDelay during a rest does not
    // alter that rest.
    const GameManager* level = GameManager::instance.get();
    co_await WaitSeconds(level ? level->lookScareDelay : kDefaultRearmDelay);
    armed = true;
}

}  // namespace vl
