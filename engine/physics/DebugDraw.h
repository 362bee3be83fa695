#pragma once
// Debug drawing of physics and navigation data. The physics world and the
// navigation helper describe what they hold through this interface; a host draws
// the lines (the desktop host over the scene, tests into a DebugLineList).
#include <vector>

#include "engine/core/Math.h"

namespace vl {

class DebugDraw {
public:
    virtual ~DebugDraw() = default;
    virtual void Line(Vec3 from, Vec3 to, Color color) = 0;
    // Wire box; drawn with Line unless a host draws boxes itself.
    virtual void Box(Vec3 center, Vec3 halfExtents, Quat rotation, Color color);
    // Wire capsule around the segment a-b (the hemisphere centres).
    virtual void Capsule(Vec3 a, Vec3 b, float radius, Color color);
};

// Colours the engine uses, so every host shows the same thing.
namespace DebugColors {
constexpr Color Collider{0.6f, 0.9f, 0.6f, 1};
constexpr Color Trigger{0.2f, 0.8f, 1.0f, 1};
constexpr Color Mover{1.0f, 0.8f, 0.2f, 1};
constexpr Color NavMesh{0.3f, 0.5f, 1.0f, 1};
constexpr Color Path{1.0f, 0.3f, 0.3f, 1};
}  // namespace DebugColors

// Keeps every line it is given.
class DebugLineList final : public DebugDraw {
public:
    struct Segment {
        Vec3 from, to;
        Color color;
    };
    std::vector<Segment> segments;
    void Line(Vec3 from, Vec3 to, Color color) override { segments.push_back({from, to, color}); }
};

}  // namespace vl
