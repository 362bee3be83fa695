#pragma once
// Internal to engine/nav: the Detour objects behind NavMesh and NavWorld.
// Forward declarations only, so no Recast header leaks out of the .cpp files.
#include "engine/nav/NavWorld.h"

class dtCrowd;
class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace vl {

struct NavWorld::Crowd {
    dtCrowd* crowd = nullptr;
    const NavMesh* mesh = nullptr;
    int capacity = 0;  // agents it can hold
    ~Crowd();
};

namespace nav_detail {
dtNavMesh& DetourMesh(const NavMesh& mesh);
dtNavMeshQuery& DetourQuery(const NavMesh& mesh);
const dtQueryFilter& DetourFilter(const NavMesh& mesh);
// Polygons with the same island number are connected; -1 for an unknown polygon.
int Island(const NavMesh& mesh, unsigned long long polyRef);
// Nearest mesh point within the mesh's search extents; 0 when there is none.
unsigned long long Nearest(const NavMesh& mesh, Vec3 point, Vec3& onMesh);
// Moves a mesh point at most a few times until no mesh edge is within
// clearance (m), staying on the mesh; returns the point's polygon.
unsigned long long AwayFromEdges(const NavMesh& mesh, unsigned long long polyRef, float clearance, Vec3& point);
}  // namespace nav_detail

}  // namespace vl
