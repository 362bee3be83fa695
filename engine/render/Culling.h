#pragma once
// What a frame can leave out: boxes outside the view frustum, and lights that cannot reach
// a surface. The renderer draws each surface with the lights whose reach touches its bounds,
// so a pixel pays only for lights that can brighten it.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mat4.h"

namespace vl {

// An axis-aligned box in world space.
struct Bounds {
    Vec3 min, max;
    static Bounds Around(Vec3 centre, float radius) { return {centre - Vec3{radius, radius, radius}, centre + Vec3{radius, radius, radius}}; }
    // Distance from `p` to the nearest point of the box; 0 inside it.
    float DistanceTo(Vec3 p) const;
    bool TouchesSphere(Vec3 centre, float radius) const { return DistanceTo(centre) <= radius; }
};

// Planes of the view frustum of a view-projection matrix (normals pointing inwards).
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    bool SphereVisible(Vec3 centre, float radius) const;
    bool BoxVisible(const Bounds& box) const;

private:
    float planes_[6][4];
};

// A light as the culling sees it: where it is and how far it reaches.
struct LightReach {
    Vec3 position;
    float range = 0;
    bool everywhere = false;  // directional: lights every surface
};

// Indices into `lights` (in their order, which ranks them) of those that reach `box`, at
// most `max` of them.
void LightsReaching(const std::vector<LightReach>& lights, const Bounds& box, int max, std::vector<int>& out);

}  // namespace vl
