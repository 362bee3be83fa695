#include "engine/render/Occlusion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vl {
namespace {

// How far inside an occluder's edges (in cells) a cell must lie to count as covered: more
// than a software rasteriser's or a GPU's snapping of vertices moves an edge.
constexpr float kEdgeMargin = 0.01f;
// How much nearer (relative, in one over depth) an occluder must be than a point it hides.
constexpr float kDepthMargin = 1e-3f;
// Nearer than this to the eye's plane, a point is not projected.
constexpr float kMinDepth = 1e-6f;

// The cells [first, last) that a span from `lo` to `hi` (in cells) touches, within `size`.
std::pair<int, int> CellSpan(float lo, float hi, int size) {
    const float n = static_cast<float>(size);
    return {static_cast<int>(std::clamp(std::floor(lo), 0.0f, n)), static_cast<int>(std::clamp(std::ceil(hi), 0.0f, n))};
}

}  // namespace

OcclusionMap::Point OcclusionMap::ToPicture(const Corner& c) const {
    const float inv = 1.0f / c.w;
    return {(c.x * inv + 1) * 0.5f * static_cast<float>(width_), (c.y * inv + 1) * 0.5f * static_cast<float>(height_), inv};
}

void OcclusionMap::Begin(const Mat4& viewProjection, int width, int height) {
    viewProjection_ = viewProjection;
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    cells_.assign(static_cast<size_t>(width_) * height_, 0.0f);
}

OcclusionMap::Corner OcclusionMap::Clip(Vec3 p) const {
    const float* m = viewProjection_.m;
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
}

void OcclusionMap::AddBox(const Mat4& world, Vec3 eye) {
    if (cells_.empty()) return;
    const Vec3 centre = world.TransformPoint({0, 0, 0});
    const Vec3 axes[3] = {{0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 0.5f}};
    for (int a = 0; a < 3; ++a)
        for (float sign : {1.0f, -1.0f}) {
            const Vec3 n = axes[a] * sign, u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
            const Vec3 faceCentre = world.TransformPoint(n);
            // Only the faces turned towards the eye: they cover all the box covers, and a box
            // with the eye inside it is drawn with none of its faces.
            if (Dot(faceCentre - centre, eye - faceCentre) <= 0) continue;
            const Corner face[4] = {Clip(world.TransformPoint(n - u - v)), Clip(world.TransformPoint(n + u - v)),
                                    Clip(world.TransformPoint(n + u + v)), Clip(world.TransformPoint(n - u + v))};
            AddFace(face);
        }
}

void OcclusionMap::AddFace(const Corner (&face)[4]) {
    // Only what lies beyond the near plane (z >= -w) is drawn, so only that hides anything.
    Corner kept[8];
    int n = 0;
    for (int i = 0; i < 4; ++i) {
        const Corner &a = face[i], &b = face[(i + 1) % 4];
        const float da = a.z + a.w, db = b.z + b.w;
        if (da >= 0) kept[n++] = a;
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            kept[n++] = {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        }
    }
    if (n < 3) return;
    Point p[8];
    for (int i = 0; i < n; ++i) {
        if (kept[i].w < kMinDepth) return;
        p[i] = ToPicture(kept[i]);
    }
    // Winding, and one over depth as a plane over the picture (it is affine there), taken from
    // the widest triangle of the fan.
    float area = 0, widest = 0;
    int at = 1;
    for (int i = 1; i + 1 < n; ++i) {
        const float cross = (p[i].x - p[0].x) * (p[i + 1].y - p[0].y) - (p[i].y - p[0].y) * (p[i + 1].x - p[0].x);
        area += cross;
        if (std::fabs(cross) > std::fabs(widest)) {
            widest = cross;
            at = i;
        }
    }
    if (std::fabs(widest) < 1e-6f) return;  // seen edge on
    const Point e1{p[at].x - p[0].x, p[at].y - p[0].y, p[at].inv - p[0].inv};
    const Point e2{p[at + 1].x - p[0].x, p[at + 1].y - p[0].y, p[at + 1].inv - p[0].inv};
    const float da = (e1.inv * e2.y - e2.inv * e1.y) / widest, db = (e2.inv * e1.x - e1.inv * e2.x) / widest;
    const float dc = p[0].inv - da * p[0].x - db * p[0].y;

    // Each edge as a signed distance, positive inside.
    struct Edge {
        float a, b, c;
    } edges[8];
    const float s = area > 0 ? 1.0f : -1.0f;
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (int i = 0; i < n; ++i) {
        const Point &a = p[i], &b = p[(i + 1) % n];
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        if (len <= 0) return;
        const float ea = -s * (b.y - a.y) / len, eb = s * (b.x - a.x) / len;
        edges[i] = {ea, eb, -(ea * a.x + eb * a.y)};
        minX = std::min(minX, a.x);
        maxX = std::max(maxX, a.x);
        minY = std::min(minY, a.y);
        maxY = std::max(maxY, a.y);
    }
    if (maxX - minX < 1 || maxY - minY < 1) return;  // covers no whole cell
    const auto [x0, x1] = CellSpan(minX, maxX, width_);
    const auto [y0, y1] = CellSpan(minY, maxY, height_);
    // Row by row: each edge bounds the run of cells it wholly contains from one side. A linear
    // function is least over a cell at one of the cell's corners.
    const auto cornerY = [](float b, int y) { return static_cast<float>(b >= 0 ? y : y + 1); };
    for (int y = y0; y < y1; ++y) {
        float lo = static_cast<float>(x0), hi = static_cast<float>(x1 - 1);
        for (int i = 0; i < n && lo <= hi; ++i) {
            const Edge& e = edges[i];
            const float k = e.b * cornerY(e.b, y) + e.c;  // a * (the corner's x) + k >= kEdgeMargin
            if (e.a > 0) lo = std::max(lo, std::ceil((kEdgeMargin - k) / e.a));
            else if (e.a < 0) hi = std::min(hi, std::floor((kEdgeMargin - k) / e.a) - 1);
            else if (k < kEdgeMargin) hi = lo - 1;
        }
        if (lo > hi) continue;
        float* row = &cells_[static_cast<size_t>(y) * width_];
        const float k = db * cornerY(db, y) + dc;
        for (int x = static_cast<int>(lo); x <= static_cast<int>(hi); ++x)
            row[x] = std::max(row[x], da * static_cast<float>(da >= 0 ? x : x + 1) + k);
    }
}

bool OcclusionMap::Hidden(const Bounds& box) const {
    if (cells_.empty()) return false;
    float minX = 0, maxX = 0, minY = 0, maxY = 0, nearest = 0;
    for (int i = 0; i < 8; ++i) {
        const Corner c = Clip({i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y, i & 4 ? box.max.z : box.min.z});
        if (c.z + c.w <= 0 || c.w < kMinDepth) return false;  // reaches the near plane
        const Point q = ToPicture(c);
        minX = i ? std::min(minX, q.x) : q.x;
        maxX = i ? std::max(maxX, q.x) : q.x;
        minY = i ? std::min(minY, q.y) : q.y;
        maxY = i ? std::max(maxY, q.y) : q.y;
        nearest = std::max(nearest, q.inv);
    }
    const auto [x0, x1] = CellSpan(minX, maxX, width_);
    const auto [y0, y1] = CellSpan(minY, maxY, height_);
    if (x0 >= x1 || y0 >= y1) return false;  // outside the picture: the frustum's to judge
    const float needed = nearest * (1 + kDepthMargin);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (cells_[static_cast<size_t>(y) * width_ + x] < needed) return false;
    return true;
}

}  // namespace vl
