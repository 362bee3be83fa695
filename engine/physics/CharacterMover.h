#pragma once
// A capsule that walks: Move(displacement) slides it along what it meets, climbs
// steps up to stepOffset and refuses slopes steeper than slopeLimit. The capsule
// stays upright whatever the object's rotation. It is a collider like any other:
// rays hit it and triggers see it. Setting the object's position from code places
// it there; nothing moves it back.
#include "engine/physics/Collider.h"

namespace vl {

// What a move touched.
struct CollisionFlags {
    enum : unsigned { None = 0,
                      Sides = 1,
                      Above = 2,
                      Below = 4 };
};

class CharacterMover final : public Collider {
public:
    // Scene-set fields (center and isTrigger come from Collider).
    float radius = 0.5f;       // metres [Limit: > 0]
    float height = 2.0f;       // metres, full height including both hemispheres
    float skinWidth = 0.08f;   // metres kept between the capsule and what it touches [Limit: >= 0]
    float stepOffset = 0.3f;   // metres, the highest step walked up without a jump [Limit: >= 0]
    float slopeLimit = 45.0f;  // degrees, the steepest slope walked up [Limit: 0..90]

    CharacterMover() : Collider(ColliderShape::Capsule) {}

    // Moves by `displacement` (world space, metres) and returns CollisionFlags bits.
    // Does nothing while the mover is not in the world (disabled or inactive).
    unsigned Move(Vec3 displacement);

    // Whether the last move ended on the ground.
    bool isGrounded() const { return (flags_ & CollisionFlags::Below) != 0; }
    unsigned collisionFlags() const { return flags_; }
    // Metres per second actually travelled by the last move.
    Vec3 velocity() const { return velocity_; }

    // The capsule stays upright whatever the object's pitch and roll: its centre
    // turns with the object's heading only, so looking down never moves the body.
    Vec3 worldCenter() const override;
    Quat worldRotation() const override { return Quat::Identity(); }
    CapsuleDims worldCapsule() const override;
    std::string ShapeProblem() const override;

protected:
    Vec3 ShapeFields() const override { return {radius, height, 1}; }

private:
    struct Attempt;
    Attempt TryMove(class PhysicsWorld& physics, Vec3 start, Vec3 displacement, float stepUp) const;
    unsigned flags_ = CollisionFlags::None;
    Vec3 velocity_{};
};

}  // namespace vl
