/*
 * Turns a press of the button or key into a running flag on PlayerComponent, which OnFrame then
 * turns into PlayerController's moveSpeed and falling stamina. OnFrame handles the key first, then
 * the drain, then the empty bar, then the return to walking speed, so releasing the key ends the
 * run within the same frame.
 */
#include "game/player/Shift.h"

#include "engine/scene/Registry.h"
#include "game/player/PlayerComponent.h"
#include "game/player/PlayerController.h"

namespace vl {

void DescribeShift(Registry& registry) {
    registry.AddComponent<Shift>()
        .Field("player", &Shift::player, kRequired)
        .Field("playerComponent", &Shift::playerComponent, kRequired)
        .Field("staminaDrainRate", &Shift::staminaDrainRate)
        .Field("keyboardRunEnabled", &Shift::keyboardRunEnabled);
}

namespace {
bool TriesToMove(const PlayerController& p) { return p.GetMoveInput() != Vec3::Zero(); }
}  // namespace

void Shift::OnFrame() {
    PlayerController* body = player.get();
    PlayerComponent* state = playerComponent.get();
    if (!body || !state) {
        problems_.Report(*this, "player or playerComponent is not set; running does nothing");
        return;
    }
    const Input& input = world().input();
    // The wish is judged at the press alone: Shift pressed while standing starts no run, even if
    // the player moves later with it held.
    if (input.GetKeyDown(Key::LeftShift) && keyboardRunEnabled && TriesToMove(*body))
        state->SetIsRunning(state->Stamina() > 0);
    if (input.GetKeyUp(Key::LeftShift)) state->SetIsRunning(false);

    if (state->IsRunning() && state->Stamina() > 0 && TriesToMove(*body)) {
        body->moveSpeed = body->runSpeed;
        state->SetStamina(state->Stamina() - staminaDrainRate * time().deltaTime);
    }
    // The last drain can overshoot: 0.003 left minus 0.25 * 0.02 s gives -0.002, which is put back
    // to 0 and ends the run.
    if (state->Stamina() < 0) {
        body->moveSpeed = body->walkSpeed;
        state->SetStamina(0);
        state->SetIsRunning(false);
    }
    // A full bar means no frame has run yet, so there is no speed to restore.
    if (!state->IsRunning() && state->Stamina() < 1) body->moveSpeed = body->walkSpeed;
}

void Shift::OnPointerDown(const PointerEvent&) {
    PlayerController* body = player.get();
    PlayerComponent* state = playerComponent.get();
    if (body && state) state->SetIsRunning(state->Stamina() > 0 && TriesToMove(*body));
}

void Shift::OnPointerUp(const PointerEvent&) {
    if (PlayerComponent* state = playerComponent.get()) state->SetIsRunning(false);
}

}  // namespace vl
