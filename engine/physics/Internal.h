#pragma once
// Helpers shared by the physics sources; not for game code.
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace vl::physics_detail {

// A capsule's world dimensions: radius scaled by the larger cross-axis scale,
// height by the scale along its axis.
CapsuleDims ScaledCapsule(const Transform& t, float radius, float height, int axis);
// Empty when the capsule can be built, else what is wrong with it.
std::string CapsuleProblem(const Transform& t, float radius, float height, int axis);

struct SlideSettings {
    float skin = 0.01f;     // metres kept between the shape and what it touches
    int maxIterations = 4;  // planes met per move
    // Surfaces whose normal has a smaller up component act as vertical walls, so
    // sliding along them never lifts the shape. Below -1: every surface slides as it is.
    float minWalkableNormalY = -2;
    // The move ends at the first surface whose normal has at least this up
    // component (ground to stand on). Above 1: never.
    float stopAtNormalY = 2;
};

// Moves the shape of `self` (centre at `from`) by `delta`, sliding along the
// blocking surfaces it meets; returns the new centre and appends the contacts.
Vec3 SlideMove(PhysicsWorld& physics, const Collider& self, Vec3 from, Vec3 delta, const SlideSettings& settings,
               std::vector<SweepHit>* hits);

}  // namespace vl::physics_detail
