#pragma once
// The physics service of a world: a collision world (no dynamics solver) holding
// every collider that is in the world, the scene queries, the sweeps that movers
// and rigid bodies use, and the trigger overlaps.
//
// Each physics step, after the components' physics steps (movers move inside
// those): colliders take their pose from their transforms, rigid bodies move,
// then trigger overlaps are computed and enter/exit events delivered. Collision
// callbacks only collect; events reach components after the queries are done.
//
// Colliders and rigid bodies install it (World::Install); game code usually calls Physics::*.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

class btCollisionWorld;

namespace vl {

class Collider;
class DebugDraw;
class RigidBody;

struct PhysicsSettings {
    Vec3 gravity{0, -9.81f, 0};       // m/s², for rigid bodies that use gravity
    bool queriesHitTriggers = false;  // whether ray casts report trigger colliders
};

// The first blocking collider met by a swept shape.
struct SweepHit {
    float distance = 0;  // metres travelled before contact
    Vec3 point;          // world space
    Vec3 normal;         // world space, unit length, against the motion
    Collider* collider = nullptr;
};

class PhysicsWorld final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Physics;
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    PhysicsSettings& settings() { return settings_; }
    const PhysicsSettings& settings() const { return settings_; }

    // ---- queries (see Physics.h) ----
    bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask = DefaultRaycastLayers);
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       int layerMask = DefaultRaycastLayers);
    // Brings every collider's pose and shape up to date with its transform and
    // fields. Physics steps do it; queries bring poses up to date themselves
    // (SyncPoses), while edits of shape fields wait for this or the next step.
    void SyncTransforms();
    void SyncPoses();

    // ---- for movers and bodies ----
    // These see the poses as they were at the last sync: call SyncPoses first.
    // Casts `self`'s shape, grown by `skin` on every side, with its centre moving
    // from `from` by `delta`. Skips self, colliders in self's hierarchy, triggers,
    // and surfaces the shape is already leaving.
    bool Sweep(const Collider& self, Vec3 from, Vec3 delta, float skin, SweepHit& hit);
    // A ray that sees what `self` collides with when it moves (blocking colliders
    // outside its hierarchy, on every layer).
    bool BlockingRaycast(const Collider& self, Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit);
    // How far to move `self`'s shape (centre at `at`, grown by `skin`) to leave the
    // blocking colliders it overlaps; zero when it is free.
    Vec3 Depenetration(const Collider& self, Vec3 at, float skin);
    // Places an object the physics moved and updates its colliders at once.
    void MoveObject(SceneObject& object, Vec3 position);

    // ---- triggers ----
    // Colliders overlapping `trigger` after the last physics step.
    std::vector<Collider*> TriggerContacts(const Collider& trigger) const;

    // ---- debug drawing ----
    // Every collider in the world: wire boxes and capsules, triggers in green.
    void DrawColliders(DebugDraw& draw) const;

    // ---- bookkeeping ----
    int colliderCount() const;
    // The Bullet world behind it, for benchmarks that compare with raw queries.
    btCollisionWorld* bulletWorld();

    void OnSceneLoaded() override;
    void OnPhysicsStep(float fixedDelta) override;

    // Colliders and bodies register while enabled and active.
    void Add(Collider& c);
    void Remove(Collider& c);
    void Add(RigidBody& b);
    void Remove(RigidBody& b);

private:
    struct Impl;
    World& world_;
    PhysicsSettings settings_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vl
