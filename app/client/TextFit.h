#pragma once
// Whether a label's text fits the box it is drawn in, measured with the glyphs the UI draws
// (LayoutText): a word wider than its box is broken across lines, lines that need more height
// than the box spill out of it, and text on a card or button keeps clear of that frame's edges.
#include <string>
#include <vector>

#include "app/client/GlyphAtlas.h"
#include "engine/ui/UIDrawList.h"

namespace vl {

class World;

struct ClippedText {
    std::string path;     // the label's object
    std::string text;     // what it shows
    std::string problem;  // "the word "Boarding" is 212 px wide, its box 180 px"
};

// "" when `utf8` fits `box`; else what does not, in pixels. `frame`, when it has a size, is
// the card or button the label sits on: the text's ink keeps `margin` pixels from its sides.
std::string TextFitProblem(GlyphAtlas& atlas, const std::string& utf8, UIRect box, float fontSize, TextAlignment alignment,
                           bool bold, UIRect frame, float margin);

// Every label of the world's UI this frame (as BuildUIDrawList gives it) that does not fit.
// The frame of a label is its nearest ancestor drawn as an image smaller than the screen.
std::vector<ClippedText> FindClippedText(World& world, GlyphAtlas& atlas);

}  // namespace vl
