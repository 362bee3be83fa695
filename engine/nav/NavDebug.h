#pragma once
// What the desktop host draws to show navigation: plain point lists, no
// renderer types. Lines are pairs of points; triangles are triples.
#include <vector>

#include "engine/core/Math.h"

namespace vl {

struct NavDebugLines {
    std::vector<Vec3> meshTriangles;  // triangle list of the walkable surface, 3 points each
    std::vector<Vec3> meshEdges;      // line list: the outline of every triangle
    std::vector<Vec3> agentPaths;     // line list: each moving agent, through its next corners, to its destination
};

}  // namespace vl
