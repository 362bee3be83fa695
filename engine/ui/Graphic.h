#pragma once
// Base of everything the UI draws (images and text labels): a colour, whose alpha
// the game fades, and whether the graphic takes pointer hits.
#include "engine/anim/AnimColorTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vl {

class Graphic : public Component, public AnimColorTarget {
public:
    Color color = Color::White();  // multiplied with the sprite or the glyphs; alpha 0 draws nothing
    bool raycastTarget = true;     // takes pointer hits (even when fully transparent)

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }

    // Animation colour and alpha tracks write the graphic's colour.
    Color animColor() const override { return color; }
    void SetAnimColor(Color c) override { color = c; }
};

}  // namespace vl
