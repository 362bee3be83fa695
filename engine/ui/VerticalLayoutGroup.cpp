/*
 * Works out where a list's child sits from the list's settings and the child's rank among its
 * siblings, without storing anything. LayoutOf finds the list that rules a child, and Place on
 * that list then fills in the anchors, size and position.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/scene/Registry.h"
#include "engine/ui/RectTransform.h"

namespace vl {

void DescribeVerticalLayoutGroup(Registry& registry) {
    registry.AddRecord<UIPadding>()
        .Field("left", &UIPadding::left)
        .Field("right", &UIPadding::right)
        .Field("top", &UIPadding::top);
    registry.AddComponent<VerticalLayoutGroup>()
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("padding", &VerticalLayoutGroup::padding)
        .Field("childSize", &VerticalLayoutGroup::childSize);
}

namespace {

bool TakesAPlace(const SceneObject& o) {
    return o.activeSelf() && !o.destroyPending() && o.GetComponent<RectTransform>() != nullptr;
}

}  // namespace

bool VerticalLayoutGroup::Place(const SceneObject& child, UIPlacement& out) const {
    if (!TakesAPlace(child)) return false;
    int index = 0;
    bool found = false;
    // Counts only earlier siblings that take a place, so hiding one moves the later ones up. An
    // object that is not a child here ends the loop unfound and gets no placement.
    for (const auto& sibling : object().children()) {
        if (sibling.get() == &child) {
            found = true;
            break;
        }
        if (TakesAPlace(*sibling)) ++index;
    }
    if (!found) return false;
    const float gap = std::max(0.0f, spacing);
    const float left = std::max(0.0f, padding.left), right = std::max(0.0f, padding.right);
    const float top = std::max(0.0f, padding.top);
    const Vec2 size{std::max(0.0f, childSize.x), std::max(0.0f, childSize.y)};
    // Hung from the top edge of the list; a width of 0 stretches between the side paddings.
    const bool stretch = size.x == 0;
    out.anchorMin = {stretch ? 0.0f : 0.5f, 1};
    out.anchorMax = {stretch ? 1.0f : 0.5f, 1};
    out.pivot = {0.5f, 1};
    out.sizeDelta = {stretch ? -(left + right) : size.x, size.y};
    // Half the padding difference keeps a stretched child between its paddings: left 30 and right
    // 10 give width -40 and x 10. With top 20, height 100 and spacing 10, index 2 lands at y -(20
    // + 2 * 110) = -240.
    out.anchoredPosition = {(left - right) * 0.5f, -(top + static_cast<float>(index) * (size.y + gap))};
    return true;
}

const VerticalLayoutGroup* LayoutOf(const SceneObject& child) {
    const SceneObject* parent = child.parentObject();
    const VerticalLayoutGroup* list = parent ? parent->GetComponent<VerticalLayoutGroup>() : nullptr;
    return list && list->isActiveAndEnabled() ? list : nullptr;
}

}  // namespace vl
