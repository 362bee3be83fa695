#pragma once
// A body that code drives by its velocity. Each physics step it falls (when it
// uses gravity), moves by its velocity and slides along the colliders it meets,
// losing the part of its velocity that pushes into them. Its shape is the first
// non-trigger collider on the same object; without one it moves freely.
//
// This is a kinematic integrator over collision sweeps, not a force solver: no
// bounce, friction, rotation or pushing of other bodies.
#include "engine/core/SceneObject.h"

namespace vl {

class PhysicsWorld;

class RigidBody final : public Component {
public:
    Vec3 velocity{};           // m/s, world space
    bool useGravity = true;    // falls with PhysicsSettings::gravity
    bool isKinematic = false;  // moved only by code; velocity and gravity are ignored
    float mass = 1.0f;         // kg [Limit: > 0]; for game code, no forces are solved

    // Places the body now (kinematic bodies move this way).
    void MovePosition(Vec3 position);
    // Whether the last step ended resting on something below it.
    bool isGrounded() const { return grounded_; }

    void OnEnable() override;
    void OnDisable() override;

    // One physics step; called by the physics world.
    void Integrate(PhysicsWorld& physics, float dt);

private:
    bool grounded_ = false;
};

}  // namespace vl
