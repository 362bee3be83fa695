#pragma once
// A list that stacks its children from the top down: each active child (with a RectTransform)
// gets `childSize`, the next one starts `spacing` below it, and `padding` stays free inside the
// list's own rect (the list grows downwards, so it has no bottom padding). While the list is enabled and active it decides where its children sit; their
// own anchors, pivot, size and position are not used, their scale still is. Children that do not
// fit run out below the list's rect (nothing clips them).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vl {

class SceneObject;

struct UIPadding {
    float left = 0;   // canvas units [Limit: >= 0]
    float right = 0;  // canvas units [Limit: >= 0]
    float top = 0;    // canvas units above the first child [Limit: >= 0]
};

// Where a rect sits in its parent, as a RectTransform gives it.
struct UIPlacement {
    Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

class VerticalLayoutGroup final : public Component {
public:
    float spacing = 0;       // canvas units between two neighbours [Limit: >= 0]
    UIPadding padding;       // canvas units kept free inside the list's rect
    Vec2 childSize{0, 100};  // canvas units of every child; x 0 = the list's width inside the padding [Limit: >= 0]

    // Where the list puts `child`, one of its own children. False when the child takes no
    // place in it (inactive, going away, or no RectTransform): `out` is left alone.
    bool Place(const SceneObject& child, UIPlacement& out) const;
};

// The list that lays out `child`, if its parent carries one that is enabled and active.
const VerticalLayoutGroup* LayoutOf(const SceneObject& child);

}  // namespace vl
