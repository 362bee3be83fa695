/*
 * Turns each collider's fields and its object's transform into world-space centre, rotation,
 * dimensions and bounds, and ties its enabled state to its place in the physics world. Enabling
 * checks the shape first and registers the collider only if ShapeProblem returns an empty string;
 * disabling takes it out again. Box and capsule each supply their own scaling and checks, and the
 * capsule's are free functions that take plain values rather than a collider.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <sstream>

#include "engine/core/World.h"
#include "engine/physics/Internal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeBoxCollider(Registry& registry) {
    registry.AddComponent<BoxCollider>()
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &BoxCollider::isTrigger);
}
void DescribeCapsuleCollider(Registry& registry) {
    registry.AddComponent<CapsuleCollider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction)
        .Field("isTrigger", &CapsuleCollider::isTrigger);
}

namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::string Format(Vec3 v) {
    std::ostringstream s;
    s << v.x << " " << v.y << " " << v.z;
    return s.str();
}

std::string Format(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The isfinite test turns away infinity, which would pass v > 0; NaN fails as well.
bool Positive(float v) { return std::isfinite(v) && v > 0; }

}  // namespace

using physics_detail::CapsuleProblem;
using physics_detail::ScaledCapsule;

Collider::~Collider() {
    // Disable steps always run before a component is freed, and they leave the world.
    assert(!proxy_);
}

int Collider::layer() const { return object().layer(); }

Vec3 Collider::worldCenter() const { return transform().TransformPoint(center); }

Quat Collider::worldRotation() const { return transform().rotation(); }

// The centre, rotation and capsule size come through virtual calls, so a shape that overrides
// them, such as the upright CharacterMover, gets a matching box.
Bounds Collider::bounds() const {
    const Vec3 c = worldCenter();
    const Quat q = worldRotation();
    Vec3 half;
    if (shape_ == ColliderShape::Box) {
        half = static_cast<const BoxCollider*>(this)->worldHalfExtents();
    } else {
        // With radius 0.5 and height 2 along an unrotated y axis, the half segment is 2 * 0.5 -
        // 0.5 = 0.5, so the box reaches 0.5 in x and z and 1 in y. A height below the diameter
        // clamps the segment to zero, leaving a sphere's box.
        CapsuleDims d = worldCapsule();
        Vec3 axis;
        (&axis.x)[std::clamp(d.axis, 0, 2)] = std::max(0.0f, d.height * 0.5f - d.radius);
        // The segment's extent along each world axis, plus the radius all round.
        Vec3 seg = Abs(q * axis);
        return {c - seg - Vec3::One() * d.radius, c + seg + Vec3::One() * d.radius};
    }
    // The rotated box's extent along each world axis.
    Vec3 ex = Abs(q * Vec3{half.x, 0, 0}) + Abs(q * Vec3{0, half.y, 0}) + Abs(q * Vec3{0, 0, half.z});
    return {c - ex, c + ex};
}

void Collider::OnEnable() {
    std::string problem = ShapeProblem();
    if (!problem.empty()) {
        // Bad scene data must not stop the scene: the collider stays out of the world.
        log::Error(object().Path() + " " + typeName() + ": " + problem + "; collider disabled");
        // This path returns before Add, so proxy_ stays null and a later Remove has nothing to do.
        SetEnabled(false);
        return;
    }
    world().Install<PhysicsWorld>().Add(*this);
}

// Remove also delivers the trigger exits still owed, so OnTriggerExit handlers can run inside this
// call.
void Collider::OnDisable() {
    if (PhysicsWorld* physics = world().Find<PhysicsWorld>()) physics->Remove(*this);
}

// ---------------------------------------------------------------- box

Vec3 BoxCollider::worldHalfExtents() const { return Abs(Scale(size, transform().lossyScale())) * 0.5f; }

std::string BoxCollider::ShapeProblem() const {
    if (!Positive(size.x) || !Positive(size.y) || !Positive(size.z))
        return "size must be greater than 0 on every axis (is " + Format(size) + ")";
    // A valid size can still vanish under a zero scale. Negative scales pass, since the half
    // extents are absolute values.
    Vec3 h = worldHalfExtents();
    if (!Positive(h.x) || !Positive(h.y) || !Positive(h.z))
        return "the object's scale flattens the box (scale " + Format(transform().lossyScale()) + ")";
    return {};
}

// ---------------------------------------------------------------- capsule

CapsuleDims physics_detail::ScaledCapsule(const Transform& t, float radius, float height, int axis) {
    // With scale (2, 3, 1) and axis 1, radius 0.5 becomes 0.5 * max(1, 2) = 1 and height 2 becomes
    // 6. The axis indexes the scale directly, so it must be 0 to 2.
    Vec3 s = Abs(t.lossyScale());
    const float along = (&s.x)[axis];
    const float across = std::max((&s.x)[(axis + 1) % 3], (&s.x)[(axis + 2) % 3]);
    return {radius * across, height * along, axis};
}

CapsuleDims CapsuleCollider::worldCapsule() const {
    // The clamp keeps that index in range even for a direction that ShapeProblem would reject.
    return ScaledCapsule(transform(), radius, height, std::clamp(direction, 0, 2));
}

std::string physics_detail::CapsuleProblem(const Transform& t, float radius, float height, int axis) {
    if (!Positive(radius)) return "radius must be greater than 0 (is " + Format(radius) + ")";
    if (!std::isfinite(height) || height < 0) return "height must be 0 or more (is " + Format(height) + ")";
    // Must come before ScaledCapsule, which doesn't check the axis itself.
    if (axis < 0 || axis > 2) return "direction must be 0 (x), 1 (y) or 2 (z) (is " + std::to_string(axis) + ")";
    CapsuleDims d = ScaledCapsule(t, radius, height, axis);
    if (!Positive(d.radius)) return "the object's scale flattens the capsule (scale " + Format(t.lossyScale()) + ")";
    return {};
}

std::string CapsuleCollider::ShapeProblem() const { return CapsuleProblem(transform(), radius, height, direction); }

}  // namespace vl
