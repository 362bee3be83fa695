#pragma once
// Base of everything the UI draws (images and text labels): a colour, whose alpha
// the game fades, and whether the graphic takes pointer hits.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vl {

class Graphic : public Component {
public:
    Color color = Color::White();  // multiplied with the sprite or the glyphs; alpha 0 draws nothing
    bool raycastTarget = true;     // takes pointer hits (even when fully transparent)

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

}  // namespace vl
