/*
 * Builds wire boxes and capsules out of single Line calls, so a host that implements Line alone
 * can show both shapes. Each call works from its arguments and keeps nothing between calls.
 */
#include "engine/physics/DebugDraw.h"

#include <cmath>

namespace vl {

void DebugDraw::Box(Vec3 c, Vec3 h, Quat q, Color color) {
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i pick the sign of x, y and z: corner 5 (binary 101) is +x, -y, +z.
        Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        corner[i] = c + q * local;
    }
    // Corners differing in exactly one bit share an edge.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) Line(corner[i], corner[i | bit], color);
}

void DebugDraw::Capsule(Vec3 a, Vec3 b, float r, Color color) {
    Vec3 axis = b - a;
    // When both ends coincide there is no axis to normalize, so up is used and the capsule is
    // drawn as a sphere.
    Vec3 up = axis.SqrLength() > 1e-12f ? axis.Normalized() : Vec3::Up();
    // Two directions across the axis.
    Vec3 side = std::fabs(up.y) < 0.9f ? Cross(up, Vec3::Up()).Normalized() : Cross(up, Vec3::Right()).Normalized();
    Vec3 side2 = Cross(up, side);
    constexpr int kSegments = 12;
    for (int i = 0; i < kSegments; ++i) {
        float t0 = 2 * kPi * i / kSegments, t1 = 2 * kPi * (i + 1) / kSegments;
        Vec3 d0 = side * std::cos(t0) + side2 * std::sin(t0);
        Vec3 d1 = side * std::cos(t1) + side2 * std::sin(t1);
        Line(a + d0 * r, a + d1 * r, color);  // rings at both hemisphere centres
        Line(b + d0 * r, b + d1 * r, color);
    }
    for (Vec3 d : {side, -side, side2, -side2}) Line(a + d * r, b + d * r, color);
    // Half circles over each end, in two planes through the axis.
    for (Vec3 d : {side, side2}) {
        // Six steps of 30 degrees run from d over the tip to -d; the minus sign at a makes that
        // cap bulge away from b.
        for (int i = 0; i < kSegments / 2; ++i) {
            float t0 = kPi * i / (kSegments / 2), t1 = kPi * (i + 1) / (kSegments / 2);
            Vec3 c0 = d * std::cos(t0), c1 = d * std::cos(t1);
            Vec3 s0 = up * std::sin(t0), s1 = up * std::sin(t1);
            Line(b + (c0 + s0) * r, b + (c1 + s1) * r, color);
            Line(a + (c0 - s0) * r, a + (c1 - s1) * r, color);
        }
    }
}

}  // namespace vl
