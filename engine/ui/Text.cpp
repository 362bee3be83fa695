/*
 * Registers the label for scene files: its alignment names, its own fields and those inherited
 * from Graphic, and two callable methods.
 */
#include "engine/ui/Text.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeText(Registry& registry) {
    // Numbers run row by row, three to a row: MiddleRight is 1 * 3 + 2 = 5.
    registry.AddEnum<TextAlignment>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
    registry.AddComponent<Text>()
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("shadow", &Text::shadow)
        .Method("SetText", &Text::SetText)
        .Method<float>("SetAlpha", &Text::SetAlpha);
}

}  // namespace vl
