#pragma once
// What the host draws for the UI this frame, bottom first: the model decides every
// rect, colour, fill and text, so a renderer only draws quads and glyph runs.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace vl {

class World;
class SceneObject;

struct UIDrawItem {
    enum class Kind { Image,
                      Text };
    Kind kind = Kind::Image;
    const SceneObject* object = nullptr;  // valid until the end of the frame
    UIRect rect;                          // screen pixels, origin bottom-left
    Color color;                          // graphic colour x widget tint x canvas-group alpha
    int canvasSortOrder = 0;
    // Widget state when the graphic is a button's, slider's or input field's target.
    bool hasState = false;
    SelectableState state = SelectableState::Normal;

    // Images.
    const Sprite* sprite = nullptr;  // null: a plain rectangle; owned by the image
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;

    // Text.
    std::string text;
    float fontSize = 0;  // pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    bool shadow = false;
    bool caret = false;  // the text of the focused input field: draw a caret after it
};

// Fills `out` (cleared first). Fully transparent graphics and empty rects are left out.
void BuildUIDrawList(World& world, std::vector<UIDrawItem>& out);
std::vector<UIDrawItem> BuildUIDrawList(World& world);

}  // namespace vl
