#pragma once
// Helpers shared by the physics sources; not for game code.
#include <functional>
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

// How a contact acts on a slide: the plane to slide along, or the end of the move.
struct SlideResponse {
    Vec3 normal;
    bool stop = false;
};

struct SlideSettings {
    float skin = 0.01f;     // metres kept between the shape and what it touches
    int maxIterations = 4;  // planes met per move
    // Decides each contact, given the shape's centre at contact; empty: slide
    // along the contact normal.
    std::function<SlideResponse(const SweepHit& hit, Vec3 centre)> respond;
};

// Moves the shape of `self` (centre at `from`) by `delta`, sliding along the
// blocking surfaces it meets; returns the new centre and appends the contacts.
Vec3 SlideMove(PhysicsWorld& physics, const Collider& self, Vec3 from, Vec3 delta, const SlideSettings& settings,
               std::vector<SweepHit>* hits);

}  // namespace vl::physics_detail
