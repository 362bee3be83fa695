/*
 * Tests spheres and boxes against the six planes of a view frustum, and picks the lights that
 * reach a box. The plane tests may keep something just outside the view, but do not drop what is
 * inside.
 */
#include "engine/render/Culling.h"

#include <algorithm>
#include <cmath>

namespace vl {

float Bounds::DistanceTo(Vec3 p) const {
    // Per axis, at most one of the two differences is positive: for a box from 0 to 2 and p at 5,
    // max(-5, 0, 3) gives 3.
    const Vec3 d{std::max({min.x - p.x, 0.0f, p.x - max.x}), std::max({min.y - p.y, 0.0f, p.y - max.y}),
                 std::max({min.z - p.z, 0.0f, p.z - max.z})};
    return d.Length();
}

// Gribb and Hartmann: each plane is the last row of the matrix plus or minus another row.
Frustum::Frustum(const Mat4& m) {
    for (int i = 0; i < 3; ++i)
        for (int sign = 0; sign < 2; ++sign) {
            float* p = planes_[i * 2 + sign];
            const float s = sign ? -1.0f : 1.0f;
            for (int c = 0; c < 4; ++c) p[c] = m.At(3, c) + s * m.At(i, c);
            // Scaled to unit normals so that plane distances are in world units, as the comparison
            // with a sphere's radius needs.
            const float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            for (int c = 0; c < 4; ++c) p[c] /= len > 0 ? len : 1;
        }
}

bool Frustum::SphereVisible(Vec3 c, float r) const {
    for (const auto& p : planes_)
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
}

bool Frustum::BoxVisible(const Bounds& b) const {
    for (const auto& p : planes_) {
        // The corner furthest along the plane's normal.
        const Vec3 v{p[0] >= 0 ? b.max.x : b.min.x, p[1] >= 0 ? b.max.y : b.min.y, p[2] >= 0 ? b.max.z : b.min.z};
        // If even this corner is behind the plane, the whole box is.
        if (p[0] * v.x + p[1] * v.y + p[2] * v.z + p[3] < 0) return false;
    }
    return true;
}

void LightsReaching(const std::vector<LightReach>& lights, const Bounds& box, int max, std::vector<int>& out) {
    out.clear();
    // Stops at `max`, so when too many lights reach the box the earlier ones win.
    for (size_t i = 0; i < lights.size() && static_cast<int>(out.size()) < max; ++i)
        if (lights[i].everywhere || box.TouchesSphere(lights[i].position, lights[i].range)) out.push_back(static_cast<int>(i));
}

}  // namespace vl
