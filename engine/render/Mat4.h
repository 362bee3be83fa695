#pragma once
// A 4x4 matrix for the renderer: column-major, so it uploads to GL as is. The world is
// left-handed (y up, +z forward, +x right) and so are the view and clip spaces, which keeps
// the projection free of mirroring.
#include "engine/core/Math.h"

namespace vl {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

    float& At(int row, int col) { return m[col * 4 + row]; }
    float At(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 Identity() { return {}; }
    static Mat4 Translation(Vec3 t);
    static Mat4 Scaling(Vec3 s);
    static Mat4 Rotation(Quat q);
    // Translation * Rotation * Scale.
    static Mat4 TRS(Vec3 position, Quat rotation, Vec3 scale);
    // World to view for an eye at `position` turned by `rotation` (looking along its +z).
    static Mat4 View(Vec3 position, Quat rotation);
    // View to clip. fovY in degrees; depth maps near -> -1, far -> +1.
    static Mat4 Perspective(float fovYDegrees, float aspect, float nearClip, float farClip);
    // Pixels to clip: (0,0) bottom-left, (width,height) top-right.
    static Mat4 Ortho(float width, float height);

    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(Vec3 p) const;      // with the perspective divide
    Vec3 TransformDirection(Vec3 d) const;  // ignores translation
    // Inverse of a matrix made of translation, rotation and (non-zero) scale.
    Mat4 InverseAffine() const;
    // The 3x3 inverse transpose (for normals), column-major.
    void NormalMatrix(float out[9]) const;
};

}  // namespace vl
