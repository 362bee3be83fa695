#include <cmath>

#include "engine/physics/Internal.h"

namespace vl::physics_detail {

namespace {
// Stopping this much short of a contact keeps the next sweep from starting inside it.
constexpr float kContactOffset = 1e-3f;
constexpr int kMaxPlanes = 8;
}  // namespace

Vec3 SlideMove(PhysicsWorld& physics, const Collider& self, Vec3 from, Vec3 delta, const SlideSettings& settings,
               std::vector<SweepHit>* hits) {
    Vec3 pos = from;
    Vec3 remaining = delta;
    Vec3 planes[kMaxPlanes];
    int planeCount = 0;
    for (int i = 0; i < settings.maxIterations && i < kMaxPlanes; ++i) {
        const float length = remaining.Length();
        if (length < 1e-5f) break;
        SweepHit hit;
        if (!physics.Sweep(self, pos, remaining, settings.skin, hit)) {
            pos += remaining;
            break;
        }
        const Vec3 dir = remaining / length;
        const float travel = std::max(0.0f, hit.distance - kContactOffset);
        pos += dir * travel;
        if (hits) hits->push_back(hit);
        const SlideResponse response = settings.respond ? settings.respond(hit, pos) : SlideResponse{hit.normal};
        if (response.stop) break;
        const Vec3 n = response.normal;
        remaining = dir * (length - travel);
        remaining -= n * Dot(remaining, n);
        // Between two surfaces the only way on is along their crease.
        for (int k = 0; k < planeCount; ++k) {
            if (Dot(remaining, planes[k]) >= -1e-6f) continue;
            Vec3 crease = Cross(planes[k], n);
            if (crease.SqrLength() < 1e-8f) {
                remaining = {};
                break;
            }
            crease = crease.Normalized();
            remaining = crease * Dot(remaining, crease);
        }
        planes[planeCount++] = n;
        // Never turn back against the move that was asked for.
        if (Dot(remaining, delta) <= 0) break;
    }
    return pos;
}

}  // namespace vl::physics_detail
