#include "engine/ui/Text.h"

#include "engine/scene/Registry.h"

namespace vl {

VL_ENUM(TextAlignment, {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                        {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});

VL_COMPONENT(Text)
    .Field("color", &Text::color)
    .Field("raycastTarget", &Text::raycastTarget)
    .Field("text", &Text::text)
    .Field("fontSize", &Text::fontSize)
    .Field("alignment", &Text::alignment)
    .Field("bold", &Text::bold)
    .Method("SetText", &Text::SetText)
    .Method<float>("SetAlpha", &Text::SetAlpha);

}  // namespace vl
