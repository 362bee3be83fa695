/*
 * Forwards game code's static queries to the physics world of the current World, looked up anew on
 * each call. Without one, ray casts report no hit and syncing does nothing.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace vl::Physics {

namespace {
// Uses Find where Collider::OnEnable uses Install, and callers must handle the null result.
PhysicsWorld* Live() {
    World* w = World::Current();
    return w ? w->Find<PhysicsWorld>() : nullptr;
}
}  // namespace

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask) {
    PhysicsWorld* p = Live();
    return p && p->Raycast(origin, direction, maxDistance, hit, layerMask);
}

bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(origin, direction, maxDistance, ignored, layerMask);
}

std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance, int layerMask) {
    PhysicsWorld* p = Live();
    return p ? p->RaycastAll(origin, direction, maxDistance, layerMask) : std::vector<RaycastHit>{};
}

void SyncTransforms() {
    if (PhysicsWorld* p = Live()) p->SyncTransforms();
}

}  // namespace vl::Physics
