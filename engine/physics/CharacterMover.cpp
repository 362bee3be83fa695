#include "engine/physics/CharacterMover.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Internal.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(CharacterMover)
    .Field("center", &CharacterMover::center)
    .Field("radius", &CharacterMover::radius)
    .Field("height", &CharacterMover::height)
    .Field("skinWidth", &CharacterMover::skinWidth)
    .Field("stepOffset", &CharacterMover::stepOffset)
    .Field("slopeLimit", &CharacterMover::slopeLimit);

using physics_detail::SlideMove;
using physics_detail::SlideSettings;

namespace {

// Contacts on the lower hemisphere count as below, on the upper one as above.
constexpr float kFlatNormal = 0.01f;

unsigned Classify(const std::vector<SweepHit>& hits) {
    unsigned flags = CollisionFlags::None;
    for (const SweepHit& h : hits) {
        if (h.normal.y > kFlatNormal) flags |= CollisionFlags::Below;
        else if (h.normal.y < -kFlatNormal) flags |= CollisionFlags::Above;
        else flags |= CollisionFlags::Sides;
    }
    return flags;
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
    bool onSteepGround = false;  // the move ended standing on a slope too steep to walk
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
        walk.minWalkableNormalY = walkableY;
        pos = SlideMove(physics, *this, pos, across, walk, &hits);
    }
    a.flags = Classify(hits);

    const float keepRaised = dy > 0 ? std::min(dy, raised) : 0;
    const float down = (raised - keepRaised) + std::max(0.0f, -dy);
    if (down > 0) {
        hits.clear();
        SlideSettings fall = settings;
        fall.stopAtNormalY = walkableY;  // stand on walkable ground, slide down the rest
        pos = SlideMove(physics, *this, pos, {0, -down, 0}, fall, &hits);
        a.flags |= Classify(hits);
        a.onSteepGround = !hits.empty() && hits.back().normal.y > kFlatNormal && hits.back().normal.y < walkableY;
    }
    a.end = pos;
    return a;
}

unsigned CharacterMover::Move(Vec3 displacement) {
    PhysicsWorld* physics = world().Find<PhysicsWorld>();
    if (!inWorld() || !physics) return CollisionFlags::None;
    const Vec3 start = worldCenter();
    // Something may have been moved into the capsule since the last move.
    const Vec3 free = start + physics->Depenetration(*this, start, 0);

    const CapsuleDims dims = worldCapsule();
    const float step = std::clamp(stepOffset, 0.0f, dims.height);
    const bool canStep = isGrounded() && displacement.y <= 0 && step > 0 &&
                         (displacement.x != 0 || displacement.z != 0);
    Attempt a = TryMove(*physics, free, displacement, canStep ? step : 0);
    // A step that ends up on a steep slope was a climb up that slope: walk without it.
    if (canStep && a.onSteepGround && a.end.y > free.y + 1e-3f) a = TryMove(*physics, free, displacement, 0);

    physics->MoveObject(object(), transform().position() + (a.end - start));
    flags_ = a.flags;
    const float dt = time().deltaTime;
    velocity_ = dt > 0 ? (a.end - start) / dt : Vec3{};
    return flags_;
}

}  // namespace vl
