/*
 * Turns boxes into a Detour navigation mesh and answers point and path queries on it. Bake runs
 * the Recast steps in a fixed order, from triangles through voxels, regions and contours to
 * polygons, and returns a mesh or an error text. The finished Impl owns the mesh, a query object
 * and a filter, which the queries and the nav_detail helpers share. Doors are polygons of their
 * own: SetDoorBlocked changes their flags, and the filter makes later queries obey. Island numbers
 * are worked out once, at the end of the bake, and ignore those flags.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/nav/NavDetour.h"

namespace vl {

namespace {

constexpr unsigned short kFlagWalk = 1;  // polygons with flags 0 fail every default query
constexpr unsigned short kFlagShut = 2;  // a blocked door's polygons: excluded by the query filter
constexpr unsigned char kAreaDoor = 2;   // marks door volumes so their polygons stay apart
// Detour's own limit per polygon; dtCreateNavMeshData refuses a larger value.
constexpr int kMaxVertsPerPoly = 6;
constexpr int kQueryNodes = 2048;
// A longer path is cut to its first 1024 polygons, so it ends short of the goal and CalculatePath
// reports it as Partial.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// With a cellSize of 0.1 this allows a square scene of about 409 m a side.
constexpr long long kMaxGridCells = 4096LL * 4096LL;

// Keeps Recast's last error line so a failed bake can say why.
class BakeContext : public rcContext {
public:
    // Passing true turns logging on, which lastError depends on; timers are switched off because
    // nothing here reads them.
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string lastError;

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) lastError.assign(msg, static_cast<size_t>(len));
    }
};

// These deleters pair each rcAlloc call in Bake with its own rcFree call, so the early returns
// there release what was built so far.
struct HeightfieldFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactFree {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContoursFree {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshFree {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailFree {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Returns the first problem, or an empty string when the settings pass. The tests are written as
// !(x > 0) rather than x <= 0 so that NaN is refused too.
std::string CheckSettings(const NavBakeSettings& s) {
    if (!(s.cellSize > 0)) return "cellSize must be above 0";
    if (!(s.cellHeight > 0)) return "cellHeight must be above 0";
    if (!(s.agentHeight > 0)) return "agentHeight must be above 0";
    if (!(s.agentRadius >= 0)) return "agentRadius must not be negative";
    if (!(s.agentMaxClimb >= 0)) return "agentMaxClimb must not be negative";
    if (!(s.agentMaxSlope >= 0 && s.agentMaxSlope < 90)) return "agentMaxSlope must be in 0..89 degrees";
    if (!(s.minRegionArea >= 0)) return "minRegionArea must not be negative";
    // Reached after cellSize is known to be above 0, so the division is sound; an infinite radius
    // is refused here as well.
    if (std::ceil(s.agentRadius / s.cellSize) >= 255) return "agentRadius is more than 254 cells";
    return {};
}

// Convex hull of points on the xz plane (monotone chain); y of the output is 0.
std::vector<float> FootprintHull(const Vec3* pts, int n) {
    std::vector<Vec3> p(pts, pts + n);
    // The chain needs its points ordered by x, then z; equal points end up side by side, where the
    // cross test drops them.
    std::sort(p.begin(), p.end(), [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
    // Positive when o, a, b turn counter-clockwise with x to the right and z up, zero when they
    // lie on one line.
    auto cross = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vec3> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // Walks back from the second-last point for the other half; t stops this pass from popping
    // points of the first half.
    for (size_t i = p.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p[i]) <= 0) --k;
        hull[k++] = p[i];
    }
    // The second pass ends on the starting point again, so the last entry is dropped. An
    // axis-aligned box leaves 4 points (12 floats), a flat vertical sheet 2 points (6 floats),
    // which callers skip as having no area.
    hull.resize(k > 1 ? k - 1 : k);
    std::vector<float> out;
    for (Vec3 h : hull) out.insert(out.end(), {h.x, 0.0f, h.z});
    return out;
}

// World-space corners, with the bits of the index choosing the signs: corner 5 (binary 101) is +x,
// -y, +z. AppendBoxTriangles builds its faces from this numbering.
void BoxCorners(const NavBox& b, Vec3 out[8]) {
    for (int i = 0; i < 8; ++i) {
        Vec3 local{(i & 1) ? b.halfExtents.x : -b.halfExtents.x, (i & 2) ? b.halfExtents.y : -b.halfExtents.y,
                   (i & 4) ? b.halfExtents.z : -b.halfExtents.z};
        out[i] = b.center + b.rotation * local;
    }
}

}  // namespace

struct NavMesh::Impl {
    NavBakeSettings settings;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
    int polygons = 0;
    // Its place in the list is the door number that callers use, the same as its place in the
    // doors given to Bake. The polygon list may be empty.
    struct Door {
        std::vector<dtPolyRef> polys;
        bool blocked = false;
    };
    std::vector<Door> doors;
    std::vector<int> islands;  // per polygon of the single tile
    // The query points into the mesh, so it goes first. Both calls accept null, which lets Bake
    // drop a half-built Impl.
    ~Impl() {
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
};

namespace nav_detail {
dtNavMesh& DetourMesh(const NavMesh& m) { return *m.impl().mesh; }
// Searches write to the node pool inside this query, even from const methods, so two threads must
// not search one NavMesh at the same time.
dtNavMeshQuery& DetourQuery(const NavMesh& m) { return *m.impl().query; }
const dtQueryFilter& DetourFilter(const NavMesh& m) { return m.impl().filter; }

// The reference is checked before it is decoded, since a stale or foreign one would yield a
// meaningless index. A shut door does not split an island: the same number means joined by floor,
// not open to walk.
int Island(const NavMesh& m, unsigned long long polyRef) {
    const auto& impl = m.impl();
    if (!polyRef || !impl.mesh->isValidPolyRef(static_cast<dtPolyRef>(polyRef))) return -1;
    const unsigned int poly = impl.mesh->decodePolyIdPoly(static_cast<dtPolyRef>(polyRef));
    return poly < impl.islands.size() ? impl.islands[poly] : -1;
}

// Passes Vec3 as three packed floats. The filter skips polygons of shut doors, so a point in a
// shut doorway snaps to open floor near it. When nothing is found, onMesh is left as it was.
unsigned long long Nearest(const NavMesh& m, Vec3 point, Vec3& onMesh) {
    const auto& impl = m.impl();
    const Vec3 ext = m.searchExtents();
    dtPolyRef ref = 0;
    float p[3];
    impl.query->findNearestPoly(&point.x, &ext.x, &impl.filter, &ref, p);
    if (ref) onMesh = {p[0], p[1], p[2]};
    return ref;
}

// Each round finds the nearest wall, steps away from it along the surface and carries on from the
// polygon it reached. Polygons the filter refuses count as walls, so a shut door pushes the point
// away too.
unsigned long long AwayFromEdges(const NavMesh& m, unsigned long long polyRef, float clearance, Vec3& point) {
    const auto& impl = m.impl();
    dtNavMeshQuery& q = *impl.query;
    dtPolyRef ref = static_cast<dtPolyRef>(polyRef);
    // A few pushes settle a point in a corner, where two edges take turns.
    for (int i = 0; i < 4 && clearance > 0; ++i) {
        float dist = 0, hit[3], normal[3];
        if (dtStatusFailed(q.findDistanceToWall(ref, &point.x, clearance, &impl.filter, &dist, hit, normal))) break;
        // With no wall in range Detour reports the search radius itself as the distance, so the
        // loop also ends here, before a meaningless normal is used.
        if (dist >= clearance - 1e-3f) break;
        Vec3 away{normal[0], 0, normal[2]};
        // Detour normalises the vector from the wall to the point; when its length is zero the
        // result is not finite.
        if (!std::isfinite(away.x) || !std::isfinite(away.z) || away.SqrLength() < 1e-6f) {
            // Exactly on the edge there is no direction from it: head for the polygon's middle.
            const dtMeshTile* tile = nullptr;
            const dtPoly* poly = nullptr;
            if (dtStatusFailed(impl.mesh->getTileAndPolyByRef(ref, &tile, &poly))) break;
            Vec3 mid{};
            for (int k = 0; k < poly->vertCount; ++k) {
                const float* v = &tile->verts[poly->verts[k] * 3];
                mid += Vec3{v[0], v[1], v[2]};
            }
            away = (mid / static_cast<float>(poly->vertCount) - point);
            // Flattened before it is normalised, so that the push keeps its full length on the
            // ground.
            away.y = 0;
            away = away.Normalized();
        }
        // The extra centimetre clears the tolerance tested above: with clearance 0.3 and dist 0.1
        // the step is 0.21, ending 0.31 from that wall.
        Vec3 target = point + away * (clearance - dist + 0.01f);
        dtPolyRef visited[16];
        int nvisited = 0;
        float result[3];
        if (dtStatusFailed(q.moveAlongSurface(ref, &point.x, &target.x, &impl.filter, result, visited, &nvisited, 16)) ||
            nvisited == 0)
            break;
        // The last polygon visited holds the new point; the next round and the caller need the two
        // to match.
        ref = visited[nvisited - 1];
        // moveAlongSurface does not fit the height to the floor, so it is looked up; if the lookup
        // fails, h keeps the unfitted value.
        float h = result[1];
        q.getPolyHeight(ref, result, &h);
        point = {result[0], h, result[2]};
    }
    return ref;
}
}  // namespace nav_detail

namespace {
// The small negative limit lets a point on an edge count as inside. Fewer than 3 points enclose
// nothing.
bool InsideHull(const std::vector<float>& hull, float x, float z) {
    const size_t n = hull.size() / 3;
    if (n < 3) return false;
    // The hull runs counter-clockwise (monotone chain): inside is left of every edge.
    for (size_t i = 0; i < n; ++i) {
        const float* a = &hull[i * 3];
        const float* b = &hull[((i + 1) % n) * 3];
        if ((b[0] - a[0]) * (z - a[2]) - (b[2] - a[2]) * (x - a[0]) < -1e-4f) return false;
    }
    return true;
}

// The door-area polygons under each door's footprint, found by their middles.
std::vector<NavMesh::Impl::Door> DoorPolygons(const dtNavMesh& mesh, const std::vector<std::vector<float>>& hulls) {
    // One entry per hull, even if it stays empty, so that door numbers hold.
    std::vector<NavMesh::Impl::Door> doors(hulls.size());
    if (hulls.empty()) return doors;
    const dtMeshTile* tile = mesh.getTile(0);
    const dtPolyRef base = mesh.getPolyRefBase(tile);
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getArea() != kAreaDoor) continue;
        float x = 0, z = 0;
        for (int k = 0; k < poly.vertCount; ++k) {
            x += tile->verts[poly.verts[k] * 3];
            z += tile->verts[poly.verts[k] * 3 + 2];
        }
        x /= poly.vertCount, z /= poly.vertCount;
        for (size_t d = 0; d < hulls.size(); ++d)
            if (InsideHull(hulls[d], x, z)) {
                // The base reference has its polygon bits at zero, so OR-ing in the index gives
                // the full reference.
                doors[d].polys.push_back(base | static_cast<dtPolyRef>(i));
                // Where footprints overlap the first door takes the polygon, so a polygon belongs
                // to one door at most.
                break;
            }
    }
    return doors;
}

// Flood fill over polygon links, so reachability is a lookup instead of a search.
std::vector<int> FindIslands(const dtNavMesh& mesh) {
    const dtMeshTile* tile = mesh.getTile(0);
    const int n = tile->header->polyCount;
    // -1 means not reached yet. Numbers are given on pushing, not on popping, so a polygon enters
    // the stack once.
    std::vector<int> island(static_cast<size_t>(n), -1);
    std::vector<int> stack;
    int next = 0;
    for (int seed = 0; seed < n; ++seed) {
        if (island[seed] >= 0) continue;
        island[seed] = next;
        stack.push_back(seed);
        while (!stack.empty()) {
            const dtPoly& poly = tile->polys[stack.back()];
            stack.pop_back();
            // Links are followed without looking at flags, so opening or shutting a door never
            // makes these numbers out of date. Two floors with no link between them become islands
            // 0 and 1.
            for (unsigned int k = poly.firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
                const unsigned int other = mesh.decodePolyIdPoly(tile->links[k].ref);
                if (other < static_cast<unsigned int>(n) && island[other] < 0) {
                    island[other] = next;
                    stack.push_back(static_cast<int>(other));
                }
            }
        }
        ++next;
    }
    return island;
}
}  // namespace

// Adds exactly 8 vertices (24 floats) and 12 triangles (36 indices) per box. Bake finds the
// triangles of box i by these counts, so they must change together.
void AppendBoxTriangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
    const int base = static_cast<int>(verts.size() / 3);
    Vec3 corners[8];
    BoxCorners(box, corners);
    for (Vec3 c : corners) verts.insert(verts.end(), {c.x, c.y, c.z});
    // Corner i has bit 0 = +x, bit 1 = +y, bit 2 = +z. Each face walks its four
    // corners round; the winding is settled on the unit cube so that flat or
    // rotated boxes keep outward normals.
    for (int axis = 0; axis < 3; ++axis) {
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        for (int side = 0; side < 2; ++side) {
            // For the top face (axis 1, side 1) u is z and v is x, which gives corners 2, 6, 7, 3
            // with the normal along +y. The bottom face comes out as 0, 4, 5, 1, also facing +y,
            // so it is turned round to 0, 1, 5, 4.
            int q[4];
            const int uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k)
                q[k] = (side << axis) | (uv[k][0] << u) | (uv[k][1] << v);
            auto unit = [](int i) { return Vec3{float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)}; };
            Vec3 n = Cross(unit(q[1]) - unit(q[0]), unit(q[2]) - unit(q[0]));
            float outward = (axis == 0 ? n.x : axis == 1 ? n.y :
                                                           n.z) *
                            (side ? 1.0f : -1.0f);
            // Swapping the second and fourth corners reverses the winding of the same face. Recast
            // judges slope by the normal's y, so a wrong winding would make undersides walkable
            // and tops not.
            if (outward < 0) std::swap(q[1], q[3]);
            tris.insert(tris.end(), {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
        }
    }
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
NavMesh::~NavMesh() = default;

const NavBakeSettings& NavMesh::settings() const { return impl_->settings; }
int NavMesh::polygonCount() const { return impl_->polygons; }

// Returns null with error set on failure; on success error is empty. Doors come out open, so a
// caller that wants one shut must call SetDoorBlocked afterwards.
std::unique_ptr<NavMesh> NavMesh::Bake(const std::vector<NavBox>& boxes, const NavBakeSettings& s, std::string& error,
                                       const std::vector<NavBox>& doors) {
    error = CheckSettings(s);
    if (!error.empty()) return nullptr;
    // Also true for an empty list, so the code below has at least one box to work on.
    if (std::none_of(boxes.begin(), boxes.end(), [](const NavBox& b) { return b.walkableTop; })) {
        error = "no walkable floor";
        return nullptr;
    }

    std::vector<float> verts;
    std::vector<int> tris;
    verts.reserve(boxes.size() * 24);
    tris.reserve(boxes.size() * 36);
    for (const NavBox& b : boxes) AppendBoxTriangles(b, verts, tris);
    const int nv = static_cast<int>(verts.size() / 3);
    const int nt = static_cast<int>(tris.size() / 3);

    BakeContext ctx;
    // Triangles start as blocking; the loop marks those of walkable boxes that face up within the
    // slope limit, which leaves sides and undersides blocking.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), RC_NULL_AREA);
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].walkableTop)
            rcMarkWalkableTriangles(&ctx, s.agentMaxSlope, verts.data(), nv, &tris[i * 36], 12, &areas[i * 12]);

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up and climb rounds down, so rounding never favours the agent. With
    // cells of 0.25 m, a height of 2 gives 8, a climb of 0.4 gives 1 and a radius of 0.3 gives 2.
    // Recast needs a height of at least 3 cells.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
    cfg.maxSimplificationError = 1.3f;
    // Turns square metres into cells: 2 m² with cells of 0.25 m is 32. The merge size below is a
    // plain cell count and does not follow cellSize.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = s.cellSize * 6;
    cfg.detailSampleMaxError = s.cellHeight;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Recast puts a surface at the ceiling of its voxel. Starting the grid half a
    // cell below a whole cell puts floors at whole multiples of cellHeight (0, 3 m)
    // in the middle of a voxel, so shifting the result down by half a cell (below)
    // lands them exactly, and any other floor within half a cell.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch - 0.5f * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Widened before multiplying, as the product of two ints could overflow. Testing here stops a
    // huge grid before its memory is requested.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "the scene spans %d x %d cells; raise cellSize", cfg.width, cfg.height);
        error = buf;
        return nullptr;
    }

    auto fail = [&](const char* step) {
        error = std::string(step) + " failed" + (ctx.lastError.empty() ? "" : ": " + ctx.lastError);
        return nullptr;
    };

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return fail("rasterising");
    // The order matters: low steps on walkable floor are made walkable first, then ledges and
    // places without headroom are taken out, including among the spans just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting");
    solid.reset();

    // Recast rasterises surfaces, so a blocking box standing on a floor leaves
    // open, walkable-looking space inside it and on its top. Clear the whole
    // volume of every blocking box before erosion, so walls also push the mesh
    // back by the agent radius.
    for (const NavBox& b : boxes) {
        if (b.walkableTop) continue;
        Vec3 corners[8];
        BoxCorners(b, corners);
        float lo = corners[0].y, hi = corners[0].y;
        // The lowest and highest corners, since a rotated box has no fixed top corner.
        for (Vec3 c : corners) lo = std::min(lo, c.y), hi = std::max(hi, c.y);
        std::vector<float> hull = FootprintHull(corners, 8);
        if (hull.size() < 9) continue;  // no footprint: a flat vertical sheet blocks by its rasterised spans
        // A top is stored rounded up to its voxel's ceiling; reach that far and a bit.
        rcMarkConvexPolyArea(&ctx, hull.data(), static_cast<int>(hull.size() / 3), lo, hi + 1.5f * cfg.ch,
                             RC_NULL_AREA, *chf);
    }

    // A radius of 0 cells needs no margin, so the step is skipped.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding");
    // After erosion, as Recast marks its convex volumes: a door's area only covers
    // floor an agent can stand on, and regions (so polygons) never cross its edge.
    std::vector<std::vector<float>> doorHulls;
    for (const NavBox& d : doors) {
        Vec3 corners[8];
        BoxCorners(d, corners);
        float lo = corners[0].y, hi = corners[0].y;
        for (Vec3 c : corners) lo = std::min(lo, c.y), hi = std::max(hi, c.y);
        // Stored even when it has too few points to mark, so that hull numbers stay equal to door
        // numbers.
        doorHulls.push_back(FootprintHull(corners, 8));
        const std::vector<float>& hull = doorHulls.back();
        if (hull.size() >= 9)
            rcMarkConvexPolyArea(&ctx, hull.data(), static_cast<int>(hull.size() / 3), lo, hi + 1.5f * cfg.ch,
                                 kAreaDoor, *chf);
    }
    // rcBuildRegions grows its regions from this distance field, so it must be built after the
    // last change to the areas.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("regions");

    std::unique_ptr<rcContourSet, ContoursFree> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return fail("contours");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) return fail("polygon mesh");
    if (pmesh->npolys == 0) {
        error = "the walkable floors gave an empty mesh (too small for the agent, or covered)";
        return nullptr;
    }
    // Vertex indices are 16 bits wide. Detour would refuse such a mesh as well, but without saying
    // why.
    if (pmesh->nverts >= 0xffff) {
        error = "the mesh has too many vertices; raise cellSize";
        return nullptr;
    }
    std::unique_ptr<rcPolyMeshDetail, DetailFree> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
        return fail("detail mesh");
    // The detail mesh samples its heights from the compact field, so the field can go no earlier
    // than this.
    chf.reset();
    cset.reset();

    // Polygon vertices sit half a cell above the floor (grid offset above),
    // detail vertices a further cell (Recast lifts them by one cell height).
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[i * 3 + 1] -= 1.5f * cfg.ch;
    // Door polygons start with the same flag as plain floor; what sets them apart is their area,
    // which DoorPolygons looks for.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA || pmesh->areas[i] == kAreaDoor ? kFlagWalk : 0;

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
    // These three are in metres, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, pmesh->bmin);
    rcVcopy(params.bmax, pmesh->bmax);
    // Polygon vertices are whole cells counted from bmin, so moving bmin moves them all. With 0.25
    // m cells and a scene whose lowest point is a floor at 0, the grid starts at -0.125, the floor
    // is stored one cell up at 0.125, and this shift brings it back to 0.
    params.bmin[1] -= 0.5f * cfg.ch;
    params.bmax[1] -= 0.5f * cfg.ch;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "Detour could not build the mesh data";
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->settings = s;
    impl->polygons = pmesh->npolys;
    impl->mesh = dtAllocNavMesh();
    // DT_TILE_FREE_DATA hands data to the mesh when init succeeds. When it fails data is still
    // ours to free, and the mesh pointer is cleared so that the Impl destructor does not free it
    // twice.
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        if (impl->mesh) dtFreeNavMesh(impl->mesh);
        impl->mesh = nullptr;
        dtFree(data);
        error = "Detour could not load the mesh";
        return nullptr;
    }
    impl->query = dtAllocNavMeshQuery();
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh, kQueryNodes))) {
        error = "Detour could not start the query";
        return nullptr;
    }
    // Needs the loaded mesh, because Detour makes the links between polygons when the tile is
    // added.
    impl->islands = FindIslands(*impl->mesh);
    impl->doors = DoorPolygons(*impl->mesh, doorHulls);
    // A polygon passes when it has an included flag and no excluded one: open floor (1) passes, a
    // shut door (1 | 2 = 3) does not.
    impl->filter.setIncludeFlags(kFlagWalk);
    impl->filter.setExcludeFlags(kFlagShut);
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

int NavMesh::doorCount() const { return static_cast<int>(impl_->doors.size()); }

// 0 stands for an unknown door as well as for one that covered no walkable floor.
int NavMesh::doorPolygonCount(int door) const {
    return door >= 0 && door < doorCount() ? static_cast<int>(impl_->doors[door].polys.size()) : 0;
}

// Ignores unknown numbers, such as the -1 of a door that is not baked in. The flags sit in the
// mesh itself, so the next query sees the change without a new bake.
void NavMesh::SetDoorBlocked(int door, bool blocked) {
    if (door < 0 || door >= doorCount()) return;
    Impl::Door& d = impl_->doors[door];
    d.blocked = blocked;
    for (dtPolyRef ref : d.polys) impl_->mesh->setPolyFlags(ref, blocked ? kFlagWalk | kFlagShut : kFlagWalk);
}

bool NavMesh::DoorBlocked(int door) const { return door >= 0 && door < doorCount() && impl_->doors[door].blocked; }

// Half sizes of the search box, at least 1 m each way. A radius of 0.3 and a height of 1.8 give
// {1, 1.8, 1}; a radius of 0.8 widens the sides to 1.6.
Vec3 NavMesh::searchExtents() const {
    const NavBakeSettings& s = impl_->settings;
    const float side = std::max(1.0f, 2 * s.agentRadius);
    return {side, std::max(1.0f, s.agentHeight), side};
}

bool NavMesh::SamplePosition(Vec3 point, float maxDistance, Vec3& out) const {
    // Written this way round so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0)) return false;
    // Keeps the search box from shrinking to nothing when maxDistance is 0.
    const float d = std::max(maxDistance, 1e-3f);
    const float ext[3] = {d, d, d};
    dtPolyRef ref = 0;
    float nearest[3];
    impl_->query->findNearestPoly(&point.x, ext, &impl_->filter, &ref, nearest);
    if (!ref) return false;
    Vec3 hit{nearest[0], nearest[1], nearest[2]};
    // The search covers a box, but the promise is a distance: with maxDistance 1, a hit 0.9 away
    // along both x and z is about 1.27 off and is refused. out is then left unchanged.
    if (Distance(hit, point) > maxDistance + 1e-4f) return false;
    out = hit;
    return true;
}

NavPathStatus NavMesh::CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& outCorners) const {
    // Cleared first, so a result of None always comes with an empty list.
    outCorners.clear();
    const Vec3 ext = searchExtents();
    dtNavMeshQuery& q = *impl_->query;
    dtPolyRef startRef = 0, endRef = 0;
    float sp[3], ep[3];
    q.findNearestPoly(&from.x, &ext.x, &impl_->filter, &startRef, sp);
    q.findNearestPoly(&to.x, &ext.x, &impl_->filter, &endRef, ep);
    if (!startRef || !endRef) return NavPathStatus::None;

    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus st = q.findPath(startRef, endRef, sp, ep, &impl_->filter, polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return NavPathStatus::None;
    // If the goal cannot be reached, findPath still succeeds with a path to the polygon nearest to
    // it, so the last polygon tells the two cases apart.
    const bool partial = polys[npolys - 1] != endRef;
    float end[3] = {ep[0], ep[1], ep[2]};
    // The goal lies outside the last polygon here; the end is pulled onto it so that the corners
    // stay within the path.
    if (partial) q.closestPointOnPoly(polys[npolys - 1], ep, end, nullptr);

    float straight[kMaxCorners * 3];
    int ncorners = 0;
    // Pulls the path tight: the corners run from the snapped start, through the turns, to the end.
    q.findStraightPath(sp, end, polys, npolys, straight, nullptr, nullptr, &ncorners, kMaxCorners, 0);
    for (int i = 0; i < ncorners; ++i) outCorners.push_back({straight[i * 3], straight[i * 3 + 1], straight[i * 3 + 2]});
    return partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

// Adds to out without clearing it, three points per triangle, taken from the detail mesh so that
// they follow the floor's height.
void NavMesh::AppendTriangles(std::vector<Vec3>& out) const {
    const dtNavMesh& mesh = *impl_->mesh;
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // A tile slot without a header is empty.
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& poly = tile->polys[i];
            const dtPolyDetail& pd = tile->detailMeshes[i];
            for (int j = 0; j < pd.triCount; ++j) {
                // Each detail triangle takes four bytes: three vertex indices, then edge flags,
                // which are not needed here.
                const unsigned char* tri = &tile->detailTris[(pd.triBase + j) * 4];
                for (int k = 0; k < 3; ++k) {
                    // Indices below vertCount name the polygon's own corners and the rest its
                    // extra detail vertices: in a polygon of 4 corners, index 5 is detail vertex
                    // vertBase + 1.
                    const float* v = tri[k] < poly.vertCount ? &tile->verts[poly.verts[tri[k]] * 3] : &tile->detailVerts[(pd.vertBase + tri[k] - poly.vertCount) * 3];
                    out.push_back({v[0], v[1], v[2]});
                }
            }
        }
    }
}

}  // namespace vl
