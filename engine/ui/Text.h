#pragma once
// A text label. The host picks the font (one with Cyrillic) and lays the glyphs out
// inside the rect: wrapped at the rect's width, aligned as asked.
#include <string>

#include "engine/ui/Graphic.h"

namespace vl {

enum class TextAlignment { UpperLeft,
                           UpperCenter,
                           UpperRight,
                           MiddleLeft,
                           MiddleCenter,
                           MiddleRight,
                           LowerLeft,
                           LowerCenter,
                           LowerRight };

class Text final : public Graphic {
public:
    std::string text;     // UTF-8
    float fontSize = 36;  // canvas units (line height) [Limit: > 0]
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool bold = false;
    // A soft dark rim around the glyphs, for text drawn straight over the scene (a lamp
    // behind it would wash it out). Off for text on its own panel or button.
    bool shadow = false;

    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace vl
