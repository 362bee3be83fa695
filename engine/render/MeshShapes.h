#pragma once
// The built-in meshes as triangle lists, unit sized (see MeshRenderer.h). Triangles wind so
// that Cross(b - a, c - a) points out of the surface.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/MeshRenderer.h"

namespace vl {

struct MeshVertex {
    Vec3 position;
    Vec3 normal;  // unit length, pointing out
    Vec2 uv;      // 0..1 over each face (quads and sprites use it)
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
};

// Rounded shapes come in fewer triangles for what shows small on screen; boxes and quads are
// the same at every detail.
enum class MeshDetail { Full,
                        Coarse,
                        Tiny };

// Built once per shape and detail and kept.
const MeshData& UnitMesh(MeshShape shape, MeshDetail detail = MeshDetail::Full);
// Radius of the sphere around the origin that holds the unit mesh.
float UnitMeshRadius(MeshShape shape);

}  // namespace vl
