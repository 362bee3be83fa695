/*
 * Implements the out-of-line vector, quaternion and angle maths. Rotations are built from an axis
 * and angle, Euler angles or a forward direction, combined by the quaternion product, and turned
 * back into degrees by EulerAngles. RotateTowards measures the gap with AngleBetween and hands
 * Slerp a fraction of it. The functions keep no state, and rotating a vector or reading Euler
 * angles presumes a unit quaternion.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace vl {

// A zero-length input gives 0 rather than a division by zero. The clamp matters because rounding
// can push the cosine just past 1, where acos returns NaN.
float Angle(Vec3 a, Vec3 b) {
    float d = std::sqrt(a.SqrLength() * b.SqrLength());
    if (d < 1e-15f) return 0;
    return std::acos(Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * kRad2Deg;
}

// Returns target itself once within reach, so repeated calls land on it exactly instead of
// hovering around it.
Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDelta) {
    Vec3 d = target - current;
    float len = d.Length();
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(Vec3 d) {
    return AngleAxis(d.y, Vec3::Up()) * AngleAxis(d.x, Vec3::Right()) * AngleAxis(d.z, Vec3::Forward());
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products, which holds for unit quaternions.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 q{x, y, z};
    Vec3 t = Cross(q, v) * 2.0f;
    return v + t * w + Cross(q, t);
}

Vec3 Quat::EulerAngles() const {
    // Rotation matrix entries of R = Ry * Rx * Rz.
    float r02 = 2 * (x * z + w * y);
    float r12 = 2 * (y * z - w * x);
    float r22 = 1 - 2 * (x * x + y * y);
    float r10 = 2 * (x * y + w * z);
    float r11 = 1 - 2 * (x * x + z * z);
    float r00 = 1 - 2 * (y * y + z * z);
    float r20 = 2 * (x * z - w * y);
    float sx = Clamp(-r12, -1.0f, 1.0f);
    float ex = std::asin(sx);
    float ey, ez;
    // Here r02 and r22 both shrink towards zero with the cosine of the pitch, so the usual yaw
    // formula would read noise.
    if (std::fabs(sx) > 0.99999f) {  // looking straight up or down: fold roll into yaw
        ey = std::atan2(-r20, r00);
        ez = 0;
    } else {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    }
    return {WrapAngle360(ex * kRad2Deg), WrapAngle360(ey * kRad2Deg), WrapAngle360(ez * kRad2Deg)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() < 1e-12f) return Identity();
    Vec3 r = Cross(up, f);
    // Looking straight up, this gives r = (-1, 0, 0) and u = (0, 0, 1).
    if (r.SqrLength() < 1e-12f) r = Cross(Vec3::Forward(), f);  // forward parallel to up
    r = r.Normalized();
    Vec3 u = Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by four times a component known to be large, which avoids a root near
    // zero. Identity has trace 3, so s = 4 and w = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float cosom = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // q and -q are the same rotation; flipping one takes the shorter arc.
    if (cosom < 0) {
        cosom = -cosom;
        b = {-b.x, -b.y, -b.z, -b.w};
    }
    float k0, k1;
    // Nearly equal rotations make sin(om) approach zero, so plain linear weights are used and the
    // final normalisation restores unit length.
    if (cosom > 0.9995f) {
        k0 = 1 - t;
        k1 = t;
    } else {
        float om = std::acos(cosom);
        float so = std::sin(om);
        k0 = std::sin((1 - t) * om) / so;
        k1 = std::sin(t * om) / so;
    }
    return Quat{a.x * k0 + b.x * k1, a.y * k0 + b.y * k1, a.z * k0 + b.z * k1, a.w * k0 + b.w * k1}.Normalized();
}

// Inverse only conjugates, hence the normalising first. The absolute w keeps the result within 0
// to 180.
float AngleBetween(Quat a, Quat b) {
    // atan2 of the relative rotation stays accurate for tiny angles, where acos does not.
    Quat r = a.Normalized().Inverse() * b.Normalized();
    float v = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    return 2.0f * std::atan2(v, std::fabs(r.w)) * kRad2Deg;
}

// With 90 degrees between them and a limit of 30, t is 1/3. A negative limit stays at from, since
// Slerp clamps t.
Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = AngleBetween(from, to);
    if (angle < 1e-4f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float WrapAngle360(float d) {
    float r = std::fmod(d, 360.0f);
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative remainder can round to exactly 360.
    if (r >= 360.0f) r -= 360.0f;
    // Values within float noise of a whole turn read as 0.
    if (r > 359.9995f) r = 0;
    return r;
}

// 270 becomes -90, while 180 stays 180.
float WrapAngle180(float d) {
    float r = WrapAngle360(d);
    return r > 180.0f ? r - 360.0f : r;
}

}  // namespace vl
