/*
 * Registers itself with the world's TouchControls while enabled and passes the drag deltas it
 * receives to PlayerController::Look, which does the turning and ignores them while the player is
 * frozen.
 */
#include "game/player/SwipePlayerController.h"

#include "engine/scene/Registry.h"
#include "game/player/PlayerController.h"

namespace vl {

void DescribeSwipePlayerController(Registry& registry) {
    registry.AddComponent<SwipePlayerController>().Field("player", &SwipePlayerController::player);
}

// A host without a touch screen drags it with the mouse (engine/input/TouchControls.h).
void SwipePlayerController::OnEnable() { world().Install<TouchControls>().Add(*this, *this); }

// Looks the controls up instead of installing them, so a world that has none is left as it is.
void SwipePlayerController::OnDisable() {
    if (TouchControls* controls = world().Find<TouchControls>()) controls->Remove(*this);
}

// The lookup by tag replaces whatever the scene put in the player field.
void SwipePlayerController::OnStart() {
    SceneObject* body = world().FindWithTag("Player");
    player = body ? body->GetComponent<PlayerController>() : nullptr;
    if (!player)
        log::Error(object().Path() +
                   " SwipePlayerController: no PlayerController on an object tagged \"Player\"; "
                   "drags turn nothing");
}

void SwipePlayerController::OnDrag(const PointerEvent& e) {
    if (PlayerController* p = player.get()) p->Look(e.delta);
}

}  // namespace vl
