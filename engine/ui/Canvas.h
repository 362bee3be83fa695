#pragma once
// The root of a user interface: a screen-space overlay drawn over the 3D view.
// Layout happens in canvas units against a reference resolution (1920x1080
// landscape); the canvas scales them to the real screen. Canvases draw in sort
// order (equal orders in scene order), and inside a canvas in hierarchy order:
// parents before children, later siblings over earlier ones. A canvas under
// another canvas lays out as a plain rect in its parent's drawing order.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace vl {

class Canvas final : public Component {
public:
    Vec2 referenceResolution{1920, 1080};  // canvas units of the whole screen at scale 1 [Limit: > 0]
    float matchWidthOrHeight = 0.5f;       // 0 = scale by width, 1 = by height, between: blend (logarithmic)
    int sortOrder = 0;                     // higher draws on top and takes pointer hits first

    // Screen pixels per canvas unit for the current screen size.
    float scaleFactor() const;
    // The whole screen as this canvas lays it out: origin bottom-left, local rect in canvas units.
    UIFrame frame() const;

    void OnEnable() override;
    void OnDisable() override;
};

// Fades and locks a whole subtree: alpha multiplies every graphic below, and a group
// that is not interactable makes every button, slider and input field below it
// non-interactable; one that does not block raycasts lets pointers through its graphics.
class CanvasGroup final : public Component {
public:
    float alpha = 1;             // 0..1, multiplied down the hierarchy
    bool interactable = true;    // false locks the widgets below
    bool blocksRaycasts = true;  // false: graphics below take no pointer hits
};

// Combined effect of the enabled canvas groups on an object and its ancestors.
struct UIGroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    void Apply(const CanvasGroup& group);
};
UIGroupState GroupStateOf(const SceneObject& object);

}  // namespace vl
