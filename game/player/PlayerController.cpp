#include "game/player/PlayerController.h"

#include "engine/physics/CharacterMover.h"
#include "engine/scene/Registry.h"
#include "game/core/SaveManager.h"
#include "game/player/JoystickPlayerController.h"
#include "game/player/SensitivityOption.h"

namespace vl {

void DescribePlayerController(Registry& registry) {
    registry.AddEnum<PlayerController::InputMode>({{"Keyboard", 0}, {"Joystick", 1}});
    registry.AddComponent<PlayerController>()
        .Field("moveSpeed", &PlayerController::moveSpeed)
        .Field("runSpeed", &PlayerController::runSpeed)
        .Field("lookSensitivity", &PlayerController::lookSensitivity)
        .Field("gravity", &PlayerController::gravity)
        .Field("walkSpeed", &PlayerController::walkSpeed)
        .Field("joystick", &PlayerController::joystick, kRequired)
        .Field("inputMode", &PlayerController::inputMode)
        .Field("frozen", &PlayerController::frozen)
        .Field("velocity", &PlayerController::velocity)
        .Field("lastPosition", &PlayerController::lastPosition)
        .Needs<CharacterMover>();
}

void PlayerController::OnCreate() {
    // Phones have no keyboard: the stick is the input whatever the scene says.
    inputMode = InputMode::Joystick;
}

void PlayerController::OnStart() {
    walkSpeed = moveSpeed;
    mover = GetComponent<CharacterMover>();
    if (inputMode != InputMode::Joystick && joystick) joystick->object().SetActive(false);
    lastPosition = transform().position();
    lookSensitivity = SaveManager::Get(stored::CameraSensa);
}

Vec3 PlayerController::GetMoveInput() const {
    float horizontal = 0, vertical = 0;
    if (inputMode == InputMode::Joystick) {
        if (joystick) {
            horizontal = joystick->GetHorizontal();
            vertical = joystick->GetVertical();
        }
    } else {
        horizontal = world().input().GetAxis("Horizontal");
        vertical = world().input().GetAxis("Vertical");
    }
    return {horizontal * moveSpeed, 0, vertical * moveSpeed};
}

void PlayerController::OnPhysicsStep() {
    if (frozen) return;
    if (inputMode == InputMode::Joystick && !joystick) problems_.Report(*this, "joystick is not set; the player stands");
    // The pitch leans the local frame; its vertical part is dropped, so looking
    // down shortens the forward move and leaves the sideways one alone.
    const Vec3 d = transform().TransformDirection(GetMoveInput());
    velocity = Vec3{d.x, gravity, d.z} * time().deltaTime;
    if (CharacterMover* m = mover.get()) m->Move(velocity);
    else problems_.Report(*this, "no CharacterMover on the player; the player stands");

    // Something else carried the body far in one step (a push, a stray placement): undo it.
    const Vec3 now = transform().position();
    if (Distance(lastPosition, now) > kMaxStepTravel && !frozen) transform().SetPosition(lastPosition);
    lastPosition = transform().position();
}

void PlayerController::Look(Vec2 delta) {
    if (frozen) return;
    Transform& t = transform();
    t.Rotate(Vec3::Up(), delta.x * lookSensitivity, Space::World);
    t.Rotate(-Vec3::Right(), delta.y * lookSensitivity, Space::Self);

    Vec3 e = t.eulerAngles();
    // Past straight down or up the Euler read-back flips heading and roll by 180;
    // fold it back so the heading stays what the sideways drag made it.
    if (std::fabs(WrapAngle180(e.z)) > 90) e = {WrapAngle360(180 - e.x), WrapAngle360(e.y + 180), 0};
    float pitch = e.x;
    const float down = kPitchLimit, up = 360 - kPitchLimit;
    if (pitch > down && pitch <= 180) pitch = down;
    else if (pitch > 180 && pitch < up) pitch = up;
    t.SetEulerAngles({pitch, e.y, 0});
}

}  // namespace vl
