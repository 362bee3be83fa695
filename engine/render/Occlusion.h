#pragma once
// What the walls hide. The levels are rooms and corridors: from inside one, most of the level
// lies in view yet behind a wall. Each frame the opaque boxes in view are drawn on the CPU
// into a coarse depth picture, and a draw whose bounds lie wholly behind it is left out.
// The picture errs towards showing: a cell counts as covered only where an occluder covers
// all of it, and holds the furthest depth the occluder has over the cell, so nothing that
// could show through an edge, a gap or a door is ever left out.
#include <vector>

#include "engine/render/Culling.h"
#include "engine/render/Mat4.h"

namespace vl {

class OcclusionMap {
public:
    // A new frame through `viewProjection` (depth mapping near to -1, as the projection does),
    // pictured in `width` x `height` cells over the whole view.
    void Begin(const Mat4& viewProjection, int width, int height);
    // An opaque box: the unit cube (corners at +-0.5) under `world`, seen from `eye`.
    void AddBox(const Mat4& world, Vec3 eye);
    // True when every point of `box` lies behind what was added.
    bool Hidden(const Bounds& box) const;

    int width() const { return width_; }
    int height() const { return height_; }
    // How near the occluders covering a whole cell are: one over the view depth of the
    // furthest point they have in it (0: nothing covers the whole cell).
    float CellNearness(int x, int y) const { return cells_[static_cast<size_t>(y) * width_ + x]; }

private:
    struct Corner {
        float x, y, z, w;  // clip space
    };
    // A point in the picture: cells across and up, and one over its view depth.
    struct Point {
        float x, y, inv;
    };
    Corner Clip(Vec3 p) const;
    Point ToPicture(const Corner& c) const;  // c.w > 0
    void AddFace(const Corner (&face)[4]);

    Mat4 viewProjection_;
    int width_ = 0, height_ = 0;
    std::vector<float> cells_;
};

}  // namespace vl
