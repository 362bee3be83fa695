#pragma once
// The baked walkable mesh and the queries on it. Built from a plain list of
// world-space boxes so it knows nothing of scene objects; NavWorld collects the
// boxes from the scene's colliders.
//
// Boxes are rasterised as solids: a box with a walkable top contributes its top
// face (within the slope limit) as floor; every other box only blocks. Tops and
// insides of blocking boxes never become walkable, however thick they are.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace vl {

struct NavBox {
    Vec3 center;       // world space, m
    Vec3 halfExtents;  // m, along the box's own axes [Limit: >= 0]
    Quat rotation;
    bool walkableTop = false;  // the top face is floor; otherwise the box only blocks
};

struct NavBakeSettings {
    float agentRadius = 0.3f;    // m, the mesh keeps this far from walls [Limit: >= 0]
    float agentHeight = 1.8f;    // m, clearance needed under anything above [Limit: > 0]
    float agentMaxClimb = 0.4f;  // m, ledges up to this height are stepped over [Limit: >= 0]
    float agentMaxSlope = 45;    // degrees, steeper floor is not walkable [Limit: 0..89]
    float cellSize = 0.1f;       // m, horizontal voxel size [Limit: > 0]
    float cellHeight = 0.05f;    // m, vertical voxel size [Limit: > 0]
    float minRegionArea = 0.5f;  // m², walkable islands smaller than this are dropped [Limit: >= 0]
};

enum class NavPathStatus {
    Complete,  // the corners lead to the target
    Partial,   // the target cannot be reached; the corners lead to the closest reachable point
    None,      // the start or the target is off the mesh
};

// The twelve triangles of a box, outward facing (Recast's winding: the normal
// is cross(b - a, c - a)). Appends to flat vertex and index arrays.
void AppendBoxTriangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris);

class NavMesh {
public:
    // Nullptr and a one-line reason when the boxes give no walkable mesh or the
    // settings are out of their limits. Each of `doors` (volumes; walkableTop is
    // ignored) gets polygons of its own where it covers walkable floor, so that
    // SetDoorBlocked can shut them to every query and agent without a rebake.
    static std::unique_ptr<NavMesh> Bake(const std::vector<NavBox>& boxes, const NavBakeSettings& settings,
                                         std::string& error, const std::vector<NavBox>& doors = {});
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavBakeSettings& settings() const;
    int polygonCount() const;

    // The nearest point on the mesh within maxDistance of point (m).
    bool SamplePosition(Vec3 point, float maxDistance, Vec3& out) const;
    // Half size of the box (m) in which a point looks for the mesh: a point
    // counts as on the mesh when the mesh is within it.
    Vec3 searchExtents() const;
    // Straight-line corners from `from` to `to`, both snapped to the mesh within
    // searchExtents(). outCorners starts at the snapped start; empty when None.
    NavPathStatus CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& outCorners) const;

    // Doors in the order given to Bake. A blocked door's polygons are left out of
    // every path, position query and agent corridor. Doors start open.
    int doorCount() const;
    int doorPolygonCount(int door) const;  // 0 for a door over no floor, or out of range
    void SetDoorBlocked(int door, bool blocked);
    bool DoorBlocked(int door) const;

    // Every detail triangle of the mesh, three points each (for debug drawing).
    void AppendTriangles(std::vector<Vec3>& out) const;

    struct Impl;
    Impl& impl() const { return *impl_; }  // for engine/nav sources only
    explicit NavMesh(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vl
