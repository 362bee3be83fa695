#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Internal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeCharacterMover(Registry& registry) {
    registry.AddComponent<CharacterMover>()
        .Field("center", &CharacterMover::center)
        .Field("radius", &CharacterMover::radius)
        .Field("height", &CharacterMover::height)
        .Field("skinWidth", &CharacterMover::skinWidth)
        .Field("stepOffset", &CharacterMover::stepOffset)
        .Field("slopeLimit", &CharacterMover::slopeLimit);
}

using physics_detail::SlideMove;
using physics_detail::SlideSettings;

namespace {

// Contacts on the lower hemisphere count as below, on the upper one as above.
constexpr float kFlatNormal = 0.01f;
// How far beyond a contact the surface under it is looked at.
constexpr float kFaceProbe = 0.02f;
// Contact and face normals closer than this (cosine) are one plane, not an edge.
constexpr float kSamePlane = 0.996f;

unsigned Classify(const std::vector<SweepHit>& hits) {
    unsigned flags = CollisionFlags::None;
    for (const SweepHit& h : hits) {
        if (h.normal.y > kFlatNormal) flags |= CollisionFlags::Below;
        else if (h.normal.y < -kFlatNormal) flags |= CollisionFlags::Above;
        else flags |= CollisionFlags::Sides;
    }
    return flags;
}

// Wall-like: the contact normal laid flat, so sliding along it lifts nothing.
Vec3 Flat(Vec3 n) {
    Vec3 f{n.x, 0, n.z};
    return f.SqrLength() > 1e-8f ? f.Normalized() : n;
}

// The capsule's contact normal on an edge leans like a slope. The face just
// beyond the contact, seen from above, tells an edge from a real slope.
// Returns false when no face is found there (treated as too steep).
bool FaceUnder(PhysicsWorld& physics, const Collider& self, const SweepHit& h, Vec3 centre, Vec3& face) {
    Vec3 out{h.point.x - centre.x, 0, h.point.z - centre.z};
    const float above = std::max(centre.y - h.point.y, 0.0f) * 0.5f + kFaceProbe;
    const Vec3 origin = h.point + out.Normalized() * kFaceProbe + Vec3{0, above, 0};
    RaycastHit surface;
    if (!physics.BlockingRaycast(self, origin, {0, -1, 0}, above + kFaceProbe, surface)) return false;
    face = surface.normal;
    return true;
}

}  // namespace

CapsuleDims CharacterMover::worldCapsule() const {
    return physics_detail::ScaledCapsule(transform(), radius, height, 1);
}

std::string CharacterMover::ShapeProblem() const {
    return physics_detail::CapsuleProblem(transform(), radius, height, 1);
}

struct CharacterMover::Attempt {
    Vec3 end;
    unsigned flags = CollisionFlags::None;
    bool onSteepGround = false;  // ended standing on a surface too steep to walk
    float groundY = -1e30f;      // height of the last ground contact
};

// Three phases: up by the step height (and any upward part of the move), across,
// then down by what was raised plus any downward part, stopping on walkable ground.
CharacterMover::Attempt CharacterMover::TryMove(PhysicsWorld& physics, Vec3 start, Vec3 displacement,
                                                float stepUp) const {
    const float walkableY = std::cos(std::clamp(slopeLimit, 0.0f, 90.0f) * kDeg2Rad);
    SlideSettings settings;
    settings.skin = std::max(0.0f, skinWidth);
    std::vector<SweepHit> hits;
    Attempt a;
    Vec3 pos = start;

    const float dy = displacement.y;
    const float up = stepUp + std::max(0.0f, dy);
    if (up > 0) pos = SlideMove(physics, *this, pos, {0, up, 0}, settings, &hits);
    const float raised = pos.y - start.y;

    const Vec3 across{displacement.x, 0, displacement.z};
    if (across.SqrLength() > 0) {
        SlideSettings walk = settings;
        // Walkable slopes lift the capsule as it slides up them; everything else,
        // edges of steps included, blocks like a wall.
        walk.respond = [&](const SweepHit& h, Vec3 centre) -> physics_detail::SlideResponse {
            Vec3 face;
            if (h.normal.y >= walkableY && FaceUnder(physics, *this, h, centre, face) && Dot(face, h.normal) > kSamePlane)
                return {h.normal};
            return {Flat(h.normal)};
        };
        pos = SlideMove(physics, *this, pos, across, walk, &hits);
    }
    a.flags = Classify(hits);

    const float keepRaised = dy > 0 ? std::min(dy, raised) : 0;
    const float down = (raised - keepRaised) + std::max(0.0f, -dy);
    if (down > 0) {
        hits.clear();
        SlideSettings fall = settings;
        // Stand on walkable ground (an edge counts by the face on top of it) and
        // slide down anything steeper.
        bool steep = false;
        fall.respond = [&](const SweepHit& h, Vec3 centre) -> physics_detail::SlideResponse {
            Vec3 face = h.normal;
            const bool walkable = h.normal.y >= walkableY ||
                                  (h.normal.y > kFlatNormal && FaceUnder(physics, *this, h, centre, face) &&
                                   face.y >= walkableY);
            steep = !walkable && h.normal.y > kFlatNormal;
            return {h.normal, walkable && h.normal.y > kFlatNormal};
        };
        pos = SlideMove(physics, *this, pos, {0, -down, 0}, fall, &hits);
        a.flags |= Classify(hits);
        if (!hits.empty() && hits.back().normal.y > kFlatNormal) {
            a.onSteepGround = steep;
            a.groundY = hits.back().point.y;
        }
    }
    a.end = pos;
    return a;
}

Vec3 CharacterMover::worldCenter() const {
    const Transform& t = transform();
    Vec3 f = t.forward();
    f.y = 0;
    const Quat heading = f.SqrLength() > 1e-8f ? Quat::LookRotation(f) : Quat::Identity();
    return t.position() + heading * Scale(t.lossyScale(), center);
}

unsigned CharacterMover::Move(Vec3 displacement) {
    PhysicsWorld* physics = world().Find<PhysicsWorld>();
    if (!inWorld() || !physics) return CollisionFlags::None;
    physics->SyncPoses();
    const Vec3 start = worldCenter();
    // Something may have been moved into the capsule since the last move.
    const Vec3 free = start + physics->Depenetration(*this, start, 0);

    const CapsuleDims dims = worldCapsule();
    const float step = std::clamp(stepOffset, 0.0f, dims.height);
    const bool canStep = isGrounded() && displacement.y <= 0 && step > 0 &&
                         (displacement.x != 0 || displacement.z != 0);
    Attempt a = TryMove(*physics, free, displacement, canStep ? step : 0);
    if (canStep) {
        // A step that ends on a steep slope was a climb up that slope, and one
        // that ends on ground higher than the step offset was a climb up a wall:
        // walk without stepping instead.
        const float feet = free.y - dims.height * 0.5f - std::max(0.0f, skinWidth);
        if ((a.onSteepGround && a.end.y > free.y + 1e-3f) || a.groundY > feet + step + 0.01f)
            a = TryMove(*physics, free, displacement, 0);
    }

    physics->MoveObject(object(), transform().position() + (a.end - start));
    flags_ = a.flags;
    const float dt = time().deltaTime;
    velocity_ = dt > 0 ? (a.end - start) / dt : Vec3{};
    return flags_;
}

}  // namespace vl
