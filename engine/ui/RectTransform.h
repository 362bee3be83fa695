#pragma once
// Rectangles of the user interface. Every widget object under a canvas carries a
// RectTransform: anchors pick a box inside the parent's rect (both at the same point
// for a fixed-size rect, apart to stretch with the parent), sizeDelta adds to that
// box's size, the pivot is the rect's own reference point (0..1 of its size) and
// anchoredPosition moves the pivot away from its anchor point. Units are canvas
// units (the 1920x1080 reference); the canvas turns them into screen pixels. The
// transform's local scale (x, y) scales a rect and its children about its pivot;
// rotation is not applied to UI rects. An object under a canvas without a
// RectTransform takes its parent's rect. The child of an enabled vertical list
// (VerticalLayoutGroup) is placed by the list instead of by its own fields.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vl {

class Canvas;
class SceneObject;

// An axis-aligned rectangle; screen rects are in pixels with the origin bottom-left.
struct UIRect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool operator==(const UIRect&) const = default;
};

// Where one rect sits on the screen: screen = origin + scale * local, with local
// coordinates relative to the rect's pivot.
struct UIFrame {
    Vec2 origin;       // screen pixels of the pivot
    Vec2 scale{1, 1};  // screen pixels per local unit (canvas scale times local scales)
    UIRect local;      // the rect in its own units, relative to the pivot
    UIRect screen() const;
    // False when the scale is zero on an axis (nothing maps back).
    bool ToLocal(Vec2 screen, Vec2& local) const;
};

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};   // lower-left anchor, fraction of the parent rect (0..1 each)
    Vec2 anchorMax{0.5f, 0.5f};   // upper-right anchor, fraction of the parent rect
    Vec2 pivot{0.5f, 0.5f};       // fraction of this rect's own size
    Vec2 sizeDelta{100, 100};     // canvas units added to the anchor box's size
    Vec2 anchoredPosition{0, 0};  // canvas units from the anchor point to the pivot

    // This rect in its own units relative to its pivot; empty when not under a canvas.
    UIRect rect() const;
    Vec2 size() const { return rect().size(); }
    // This rect on the screen in pixels; empty when not under a canvas.
    UIRect screenRect() const;
    // Screen pixels to this rect's local units (relative to its pivot). False when
    // the object is not under a canvas or the rect is scaled to nothing.
    bool ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const;
};

// The frame of `parent` turned into the frame of `child` (its RectTransform, or the
// parent's frame itself when the child has none).
UIFrame ChildUIFrame(const UIFrame& parent, const SceneObject& child);

// The frame of any object under a canvas (its topmost canvas ancestor is the root).
// False when the object is not under a canvas. `canvas` receives the root canvas.
bool ComputeUIFrame(const SceneObject& object, UIFrame& out, const Canvas** canvas = nullptr);

}  // namespace vl
