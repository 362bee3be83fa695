#pragma once
// Draws one of the built-in meshes with the object's transform. The meshes are unit sized
// and scaled by the transform: box 1x1x1; sphere 1 across; capsule and cylinder 2 tall and
// 1 across; quad 1x1 in the XY plane, facing -z (seen by a camera looking along +z).
#include "engine/render/Renderer.h"

namespace vl {

enum class MeshShape { Box,
                       Capsule,
                       Sphere,
                       Cylinder,
                       Quad };

class MeshRenderer final : public Renderer {
public:
    MeshShape mesh = MeshShape::Box;
    bool isStatic = false;  // level geometry that never moves: merged with others into few draws

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vl
