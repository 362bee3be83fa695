/*
 * Resolves a target once at start, then turns the object towards it each frame; a target set in
 * the scene takes precedence over the level's player.
 */
#include "game/enemies/LookOnPlayer.h"

#include "engine/scene/Registry.h"
#include "game/core/GameManager.h"

namespace vl {

void DescribeLookOnPlayer(Registry& registry) {
    registry.AddComponent<LookOnPlayer>().Field("lookTarget", &LookOnPlayer::lookTarget);
}

void LookOnPlayer::OnStart() {
    if (lookTarget) return;
    if (GameManager* level = GameManager::instance.get()) lookTarget = level->GetPlayerTransform();
    if (!lookTarget) log::Error(object().Path() + " LookOnPlayer: no lookTarget and no level player to face");
}

void LookOnPlayer::OnFrame() {
    const Transform* t = lookTarget.get();
    if (!t) return;
    const Vec3 p = t->position();
    // Using the object's own height keeps the look direction level.
    transform().LookAt({p.x, transform().position().y, p.z});
}

}  // namespace vl
