/*
 * Flattens boxes into one triangle list, then turns that list into a navigation mesh in a single
 * pass. The triangles become a voxel heightfield, then regions, contours, polygons and finally one
 * Detour tile. Each stage reads what the one before it built, so the order of calls is fixed. The
 * mesh is dropped before returning, so a bake leaves nothing for the next one.
 */
#pragma once
// The textbook Recast and Detour pipeline, for benchmarks to hold the engine's
// bake against: the same triangles and settings, without the engine's clearing
// of blocking volumes. Returns the polygon count.
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <vector>

#include "engine/nav/NavMesh.h"

namespace vl::bench {

// The boxes as triangles; floorTri tells, per triangle, whether its box is floor.
struct RawGeometry {
    // Three floats per vertex and three indices per triangle, while floorTri has one entry per
    // triangle in the same order.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<bool> floorTri;
};

inline RawGeometry Triangles(const std::vector<NavBox>& boxes) {
    RawGeometry g;
    for (const NavBox& b : boxes) {
        AppendBoxTriangles(b, g.verts, g.tris);
        // Twelve flags per box match its two triangles on each of six faces; the bake relies on
        // this grouping.
        g.floorTri.insert(g.floorTri.end(), 12, b.walkableTop);
    }
    return g;
}

inline int RawRecastBake(const RawGeometry& g, const NavBakeSettings& s) {
    const std::vector<float>& verts = g.verts;
    const std::vector<int>& tris = g.tris;
    const std::vector<bool>& floorTri = g.floorTri;
    const int nv = static_cast<int>(verts.size() / 3), nt = static_cast<int>(tris.size() / 3);
    int polys = 0;
    rcContext ctx(false);
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    // Steps box by box: the third box starts at triangle 24, index 72. Boxes that are not floor
    // keep RC_NULL_AREA but are still rasterized, so they obstruct without being walkable.
    for (int i = 0; i < nt; i += 12)
        if (floorTri[i]) rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, verts.data(), nv, &tris[i * 3], 12, &areas[i]);
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so voxels never grant more room than the
    // agent has. With 0.2 cells, a height of 1.9 becomes 10 and a climb of 0.5 becomes 2.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // World area to cell count: an area of 2 with 0.5 cells gives 8.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcHeightfield* solid = rcAllocHeightfield();
    rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch);
    rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb);
    // The filters must run before compaction, which keeps only spans still marked walkable.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);
    rcCompactHeightfield* chf = rcAllocCompactHeightfield();
    rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf);
    rcFreeHeightField(solid);
    // Erosion comes before the distance field, so regions grow only over ground the agent's centre
    // can reach.
    rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
    rcBuildDistanceField(&ctx, *chf);
    rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);
    rcContourSet* cset = rcAllocContourSet();
    rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset);
    rcPolyMesh* pmesh = rcAllocPolyMesh();
    rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh);
    rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
    rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh);
    // Detour's default query filter skips polygons whose flags are zero.
    for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = 1;

    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // Detour takes these in world units, not the cell counts used above.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    dtCreateNavMeshData(&params, &data, &size);
    dtNavMesh* mesh = dtAllocNavMesh();
    // The flag hands the tile data to the mesh, so dtFreeNavMesh releases it too.
    mesh->init(data, size, DT_TILE_FREE_DATA);
    polys = pmesh->npolys;

    dtFreeNavMesh(mesh);
    rcFreePolyMeshDetail(dmesh);
    rcFreePolyMesh(pmesh);
    rcFreeContourSet(cset);
    rcFreeCompactHeightfield(chf);
    return polys;
}

}  // namespace vl::bench
