/*
 * Builds and combines the renderer's matrices: object transforms, the view, the projections and
 * the inverses. Points are column vectors, so in a product the right-hand matrix acts first. The
 * builders start from the identity and write only the cells that differ, and both inverse methods
 * share one 3x3 inversion.
 */
#include "engine/render/Mat4.h"

#include <cmath>

namespace vl {

Mat4 Mat4::Translation(Vec3 t) {
    Mat4 r;
    r.At(0, 3) = t.x;
    r.At(1, 3) = t.y;
    r.At(2, 3) = t.z;
    return r;
}

Mat4 Mat4::Scaling(Vec3 s) {
    Mat4 r;
    r.At(0, 0) = s.x;
    r.At(1, 1) = s.y;
    r.At(2, 2) = s.z;
    return r;
}

Mat4 Mat4::Rotation(Quat q) {
    Mat4 r;
    // A rotation's columns are the turned x, y and z axes.
    const Vec3 cols[3] = {q * Vec3{1, 0, 0}, q * Vec3{0, 1, 0}, q * Vec3{0, 0, 1}};
    for (int c = 0; c < 3; ++c) {
        r.At(0, c) = cols[c].x;
        r.At(1, c) = cols[c].y;
        r.At(2, c) = cols[c].z;
    }
    return r;
}

Mat4 Mat4::TRS(Vec3 position, Quat rotation, Vec3 scale) {
    Mat4 r = Rotation(rotation);
    const float s[3] = {scale.x, scale.y, scale.z};
    // Scaling the columns gives R * S, so the scale acts along the object's own axes before it is
    // turned.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) r.At(row, c) *= s[c];
    r.At(0, 3) = position.x;
    r.At(1, 3) = position.y;
    r.At(2, 3) = position.z;
    return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
    // Inverse of T * R: R^T * T(-p).
    Mat4 r;
    // The turned axes go in as rows, not columns: for a unit quaternion, the transpose of a
    // rotation is its inverse.
    const Vec3 axes[3] = {rotation * Vec3{1, 0, 0}, rotation * Vec3{0, 1, 0}, rotation * Vec3{0, 0, 1}};
    for (int row = 0; row < 3; ++row) {
        r.At(row, 0) = axes[row].x;
        r.At(row, 1) = axes[row].y;
        r.At(row, 2) = axes[row].z;
        r.At(row, 3) = -Dot(axes[row], position);
    }
    return r;
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float n, float f) {
    Mat4 r;
    const float t = 1.0f / std::tan(fovYDegrees * kDeg2Rad * 0.5f);
    r.At(0, 0) = t / aspect;
    r.At(1, 1) = t;
    // With n = 1 and f = 3 this cell is 2 and the next -3, so z = 1 gives -1 / 1 = -1 and z = 3
    // gives 3 / 3 = 1 after the divide. f must differ from n.
    r.At(2, 2) = (f + n) / (f - n);
    r.At(2, 3) = -2.0f * f * n / (f - n);
    // Clip w becomes the view-space z, which is positive in front of the eye; the identity's 1 in
    // the corner has to be cleared for that.
    r.At(3, 2) = 1;
    r.At(3, 3) = 0;
    return r;
}

Mat4 Mat4::Ortho(float width, float height) {
    Mat4 r;
    r.At(0, 0) = 2.0f / width;
    r.At(1, 1) = 2.0f / height;
    r.At(2, 2) = -1;
    // Moves the range 0..2 to -1..1: at width 800, x = 0 lands on -1 and x = 800 on 1.
    r.At(0, 3) = -1;
    r.At(1, 3) = -1;
    return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, c);
            r.At(row, c) = s;
        }
    return r;
}

Vec3 Mat4::TransformPoint(Vec3 p) const {
    float v[4];
    for (int row = 0; row < 4; ++row) v[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
    const float w = std::fabs(v[3]) > 1e-12f ? v[3] : 1e-12f;
    return {v[0] / w, v[1] / w, v[2] / w};
}

Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z, At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

namespace {
// Inverse of the upper 3x3 block, row-major out[row][col]; false when singular.
bool Inverse3(const Mat4& a, float out[3][3]) {
    const float m00 = a.At(0, 0), m01 = a.At(0, 1), m02 = a.At(0, 2);
    const float m10 = a.At(1, 0), m11 = a.At(1, 1), m12 = a.At(1, 2);
    const float m20 = a.At(2, 0), m21 = a.At(2, 1), m22 = a.At(2, 2);
    // Cofactors of the first row, used for the determinant and again as the first column of the
    // inverse.
    const float c00 = m11 * m22 - m12 * m21, c01 = m12 * m20 - m10 * m22, c02 = m10 * m21 - m11 * m20;
    const float det = m00 * c00 + m01 * c01 + m02 * c02;
    // The threshold applies to the determinant, so a very small scale counts as singular too: 1e-7
    // on all three axes gives 1e-21.
    if (std::fabs(det) < 1e-20f) return false;
    const float inv = 1.0f / det;
    out[0][0] = c00 * inv;
    out[0][1] = (m02 * m21 - m01 * m22) * inv;
    out[0][2] = (m01 * m12 - m02 * m11) * inv;
    out[1][0] = c01 * inv;
    out[1][1] = (m00 * m22 - m02 * m20) * inv;
    out[1][2] = (m02 * m10 - m00 * m12) * inv;
    out[2][0] = c02 * inv;
    out[2][1] = (m01 * m20 - m00 * m21) * inv;
    out[2][2] = (m00 * m11 - m01 * m10) * inv;
    return true;
}
}  // namespace

Mat4 Mat4::InverseAffine() const {
    float inv[3][3];
    Mat4 r;
    // r is still the identity here.
    if (!Inverse3(*this, inv)) return r;  // a zero scale: nothing sensible to return
    for (int row = 0; row < 3; ++row) {
        for (int c = 0; c < 3; ++c) r.At(row, c) = inv[row][c];
        // Undoes the translation after the inverse rotation and scale: -(inverse * t).
        r.At(row, 3) = -(inv[row][0] * At(0, 3) + inv[row][1] * At(1, 3) + inv[row][2] * At(2, 3));
    }
    return r;
}

// Keeps normals perpendicular to the surface under uneven scale. The result is not unit length: a
// uniform scale of 2 halves normals, so they need normalising after use.
void Mat4::NormalMatrix(float out[9]) const {
    float inv[3][3];
    if (!Inverse3(*this, inv)) {
        // Indices 0, 4 and 8 are the diagonal, so a singular matrix gives the identity.
        for (int i = 0; i < 9; ++i) out[i] = (i % 4 == 0) ? 1.0f : 0.0f;
        return;
    }
    // Transpose of the inverse, stored column-major: column c, row r = inv[c][r].
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row) out[c * 3 + row] = inv[c][row];
}

}  // namespace vl
