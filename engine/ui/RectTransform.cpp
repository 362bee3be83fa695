/*
 * Turns anchors, pivots and scales into screen positions. A frame holds a local rect, the screen
 * position of its local zero point, and the pixels per local unit. ComputeUIFrame starts from the
 * topmost canvas and applies ChildUIFrame down to the object; the RectTransform queries recompute
 * this on each call, so nothing is cached that could go stale.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace vl {

void DescribeRectTransform(Registry& registry) {
    registry.AddComponent<RectTransform>()
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
}

UIRect UIFrame::screen() const {
    Vec2 a{origin.x + scale.x * local.min.x, origin.y + scale.y * local.min.y};
    Vec2 b{origin.x + scale.x * local.max.x, origin.y + scale.y * local.max.y};
    // A negative scale mirrors the rect; keep min below max.
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

bool UIFrame::ToLocal(Vec2 screenPoint, Vec2& out) const {
    // A zero scale collapses the rect, so no unique local point exists; out is left untouched.
    if (scale.x == 0 || scale.y == 0) return false;
    out = {(screenPoint.x - origin.x) / scale.x, (screenPoint.y - origin.y) / scale.y};
    return true;
}

UIFrame ChildUIFrame(const UIFrame& parent, const SceneObject& child) {
    const RectTransform* rt = child.GetComponent<RectTransform>();
    // An object without a RectTransform is transparent to layout: its children see the parent's
    // frame, and its own scale is not applied.
    if (!rt) return parent;
    UIPlacement r{rt->anchorMin, rt->anchorMax, rt->pivot, rt->sizeDelta, rt->anchoredPosition};
    // r is a local copy, so a layout group's placement does not overwrite the component's stored
    // fields.
    if (const VerticalLayoutGroup* list = LayoutOf(child)) list->Place(child, r);
    const UIRect& p = parent.local;
    const Vec2 ps = p.size();
    const Vec2 boxMin{p.min.x + ps.x * r.anchorMin.x, p.min.y + ps.y * r.anchorMin.y};
    const Vec2 boxMax{p.min.x + ps.x * r.anchorMax.x, p.min.y + ps.y * r.anchorMax.y};
    // In a parent spanning 0 to 100, anchors 0 and 1 with a sizeDelta of -20 give a width of 80.
    // With a pivot of 0.5 and no offset, the pivot sits at 50 and the local rect runs from -40 to
    // 40.
    const Vec2 size = boxMax - boxMin + r.sizeDelta;
    const Vec2 anchorPoint{boxMin.x + (boxMax.x - boxMin.x) * r.pivot.x, boxMin.y + (boxMax.y - boxMin.y) * r.pivot.y};
    const Vec2 pivotInParent = anchorPoint + r.anchoredPosition;
    const Vec3 s = child.transform().localScale();

    UIFrame f;
    f.origin = {parent.origin.x + parent.scale.x * pivotInParent.x, parent.origin.y + parent.scale.y * pivotInParent.y};
    f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
    // The local zero point is the pivot, so scaling happens around it.
    f.local.min = {-size.x * r.pivot.x, -size.y * r.pivot.y};
    f.local.max = {size.x * (1 - r.pivot.x), size.y * (1 - r.pivot.y)};
    return f;
}

bool ComputeUIFrame(const SceneObject& object, UIFrame& out, const Canvas** canvasOut) {
    // Lay out from the topmost canvas above the object down to the object.
    std::vector<const SceneObject*> chain;
    size_t root = SIZE_MAX;
    for (const SceneObject* o = &object; o; o = o->parentObject()) {
        // Overwritten at each canvas on the way up, so root ends at the topmost one and nested
        // canvases are laid out as plain rects.
        if (o->GetComponent<Canvas>()) root = chain.size();
        chain.push_back(o);
    }
    if (root == SIZE_MAX) return false;
    const Canvas* canvas = chain[root]->GetComponent<Canvas>();
    UIFrame f = canvas->frame();
    // Begins just below the canvas, whose own RectTransform is therefore ignored. If the object is
    // that canvas, root is 0 and the loop does not run.
    for (size_t i = root; i-- > 0;) f = ChildUIFrame(f, *chain[i]);
    out = f;
    if (canvasOut) *canvasOut = canvas;
    return true;
}

UIRect RectTransform::rect() const {
    UIFrame f;
    // Outside any canvas there is no layout, and the result is a default rect.
    return ComputeUIFrame(object(), f) ? f.local : UIRect{};
}

UIRect RectTransform::screenRect() const {
    UIFrame f;
    return ComputeUIFrame(object(), f) ? f.screen() : UIRect{};
}

bool RectTransform::ScreenPointToLocalPoint(Vec2 screen, Vec2& local) const {
    UIFrame f;
    return ComputeUIFrame(object(), f) && f.ToLocal(screen, local);
}

}  // namespace vl
