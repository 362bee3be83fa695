/*
 * Scales a canvas to the screen and combines the canvas groups above an object. The frame divides
 * the screen size by the scale factor, so the layout below it works in canvas units. Enabling a
 * canvas registers it with the world's UIEventSystem and disabling removes it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UIEventSystem.h"

namespace vl {

void DescribeCanvas(Registry& registry) {
    registry.AddComponent<Canvas>()
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortOrder", &Canvas::sortOrder);
}

void DescribeCanvasGroup(Registry& registry) {
    registry.AddComponent<CanvasGroup>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float Canvas::scaleFactor() const {
    const Vec2 screen = object().world().input().screenSize();
    // log2 of zero or a negative ratio is not finite; returning 1 also keeps the division in
    // frame() defined.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // Blend in log space, so halfway between a 2x-wide and a 2x-tall screen is 1x.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    // For a 3840x1080 screen against 1920x1080, logW is 1 and logH is 0, so a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * Clamp01(matchWidthOrHeight));
}

UIFrame Canvas::frame() const {
    const float s = scaleFactor();
    const Vec2 screen = object().world().input().screenSize();
    UIFrame f;
    f.scale = {s, s};
    f.local = {{0, 0}, screen / s};
    return f;
}

void Canvas::OnEnable() { world().Install<UIEventSystem>().AddCanvas(*this); }

// Find, unlike Install on enable, allows for the system being absent.
void Canvas::OnDisable() {
    if (auto* ui = world().Find<UIEventSystem>()) ui->RemoveCanvas(*this);
}

void UIGroupState::Apply(const CanvasGroup& g) {
    alpha *= Clamp01(g.alpha);
    interactable = interactable && g.interactable;
    blocksRaycasts = blocksRaycasts && g.blocksRaycasts;
}

// Starts at the object itself, so its own groups count too. Multiplying and and-ing make the walk
// order irrelevant.
UIGroupState GroupStateOf(const SceneObject& object) {
    UIGroupState s;
    for (const SceneObject* o = &object; o; o = o->parentObject())
        for (const CanvasGroup* g : o->GetComponents<CanvasGroup>())
            if (g->isActiveAndEnabled()) s.Apply(*g);
    return s;
}

}  // namespace vl
