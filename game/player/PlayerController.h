#pragma once
// The player's body: reads the move input, moves the capsule mover once per physics
// step, turns on look drags and loads the look sensitivity from the store.
//
// The look pitch is applied to the player object itself, so the forward part of a
// move shrinks with the cosine of the pitch (the vertical part is thrown away).
// Gravity is a constant fall speed, not an acceleration.
#include "engine/core/Engine.h"
#include "game/core/SceneSupport.h"

namespace vl {

class CharacterMover;
class JoystickPlayerController;

class PlayerController : public Component {
public:
    enum class InputMode {
        Keyboard = 0,  // the axes "Horizontal" and "Vertical"
        Joystick = 1,  // the on-screen stick
    };

    float moveSpeed = 3.0f;                     // m/s now; switched between walkSpeed and runSpeed by the run rule
    float runSpeed = 6.0f;                      // m/s while running
    float lookSensitivity = 0.8f;               // degrees per pixel of drag; replaced at start by the stored value
    float gravity = -9.8f;                      // m/s, a constant vertical speed applied every physics step
    float walkSpeed = 3.0f;                     // m/s; copy of moveSpeed taken at start
    Ref<JoystickPlayerController> joystick;     // move input in Joystick mode
    InputMode inputMode = InputMode::Joystick;  // forced to Joystick on creation
    bool frozen = false;                        // while set, movement and look turns are ignored
    Ref<CharacterMover> mover;                  // the capsule mover on the same object, found at start
    Vec3 velocity;                              // m, displacement handed to the mover in the last physics step
    Vec3 lastPosition;                          // where the previous physics step ended

    // Farther than this in one physics step and the move is undone.
    static constexpr float kMaxStepTravel = 2.0f;  // m
    static constexpr float kPitchLimit = 60.0f;    // degrees, up and down

    // (horizontal * moveSpeed, 0, vertical * moveSpeed) in the player's local frame.
    Vec3 GetMoveInput() const;
    // Turns by a drag delta in screen pixels (x right, y up).
    void Look(Vec2 delta);

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    SceneProblems problems_;
};

}  // namespace vl
