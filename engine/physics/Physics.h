#pragma once
// Scene queries for game code: ray casts against the colliders of the current world.
//
//   RaycastHit hit;
//   if (Physics::Raycast(eye, transform().forward(), 3.0f, hit)) Use(hit.collider->object());
//
// A ray that starts inside a collider does not report that collider. Trigger
// colliders are skipped unless the "queries hit triggers" setting is on
// (PhysicsWorld::settings().queriesHitTriggers, off by default).
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Layers.h"

namespace vl {

class Collider;
class SceneObject;
class World;

// Bit n selects layer n.
constexpr int LayerBit(int layer) { return layer >= 0 && layer < 32 ? int(1u << layer) : 0; }
constexpr int AllLayers = ~0;
// Every layer except "Ignore Raycast".
constexpr int DefaultRaycastLayers = ~LayerBit(layers::IgnoreRaycast);

struct RaycastHit {
    Vec3 point;                    // world space
    Vec3 normal;                   // world space, unit length, facing the ray's origin
    float distance = 0;            // metres from the origin
    Collider* collider = nullptr;  // valid for the current frame only
    SceneObject* object = nullptr;
};

namespace Physics {
constexpr float Infinity = std::numeric_limits<float>::infinity();

// The closest collider along the ray within maxDistance on the masked layers.
// False (and hit untouched) when there is none, when the direction is zero or
// when no world is live.
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit& hit, int layerMask = DefaultRaycastLayers);
bool Raycast(Vec3 origin, Vec3 direction, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers);
// Every collider along the ray, nearest first.
std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = Infinity,
                                   int layerMask = DefaultRaycastLayers);
// Brings every collider up to date with its transform and fields now. Queries
// follow moved transforms by themselves; edits of a collider's center, size,
// radius or height apply at the next physics step, or at once after this call.
void SyncTransforms();
}  // namespace Physics

}  // namespace vl
