/*
 * Turns a body's velocity into movement, one physics step at a time. Enabling registers the body
 * with the physics world, which then calls Integrate; that frees the shape from overlaps, sweeps
 * it along the step's path and corrects the velocity from the contacts met.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Internal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeRigidBody(Registry& registry) {
    registry.AddComponent<RigidBody>()
        .Field("velocity", &RigidBody::velocity)
        .Field("useGravity", &RigidBody::useGravity)
        .Field("isKinematic", &RigidBody::isKinematic)
        .Field("mass", &RigidBody::mass);
}

namespace {
// Bodies keep this far from what they touch, so each step's sweep starts free.
constexpr float kBodySkin = 0.01f;
// Resting on a surface at most this steep counts as grounded (about 60 degrees).
constexpr float kGroundNormalY = 0.5f;
}  // namespace

void RigidBody::OnEnable() { world().Install<PhysicsWorld>().Add(*this); }

void RigidBody::OnDisable() {
    if (PhysicsWorld* physics = world().Find<PhysicsWorld>()) physics->Remove(*this);
}

void RigidBody::MovePosition(Vec3 position) {
    if (PhysicsWorld* physics = world().Find<PhysicsWorld>()) physics->MoveObject(object(), position);
    else transform().SetPosition(position);
}

void RigidBody::Integrate(PhysicsWorld& physics, float dt) {
    if (isKinematic) return;
    grounded_ = false;
    if (useGravity) velocity += physics.settings().gravity * dt;
    const Vec3 delta = velocity * dt;
    // Grounding comes only from contacts of the sweep below, so a body with no gravity and no
    // velocity leaves here ungrounded even when it touches a floor.
    if (delta.SqrLength() < 1e-14f) return;

    const Collider* shape = nullptr;
    for (const Collider* c : object().GetComponents<Collider>())
        if (c->inWorld() && !c->isTrigger) {
            shape = c;
            break;
        }
    const Vec3 position = transform().position();
    if (!shape) {
        physics.MoveObject(object(), position + delta);
        return;
    }
    const Vec3 start = shape->worldCenter();
    // Skin 0 counts only real overlap, and this push never enters velocity.
    const Vec3 free = start + physics.Depenetration(*shape, start, 0);
    physics_detail::SlideSettings settings;
    settings.skin = kBodySkin;
    std::vector<SweepHit> hits;
    const Vec3 end = physics_detail::SlideMove(physics, *shape, free, delta, settings, &hits);
    for (const SweepHit& h : hits) {
        // What pushes into a surface is lost; what runs along it stays.
        const float into = Dot(velocity, h.normal);
        // With velocity (3, -2, 0) and floor normal (0, 1, 0), into is -2 and (3, 0, 0) remains; a
        // positive value means already leaving and is kept.
        if (into < 0) velocity -= h.normal * into;
        if (h.normal.y >= kGroundNormalY) grounded_ = true;
    }
    // Measured from start, not free, so the push out of overlaps moves the object too.
    physics.MoveObject(object(), position + (end - start));
}

}  // namespace vl
