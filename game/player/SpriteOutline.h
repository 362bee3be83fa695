#pragma once
// Switches the outline of a sprite's material on while enabled and off when
// disabled, through the renderer's per-renderer properties "_Outline",
// "_OutlineColor" and "_OutlineSize". Scene objects and animations switch it.
#include "engine/core/Engine.h"

namespace vl {

class SpriteRenderer;

class SpriteOutline : public Component {
public:
    Color outlineColor = Color::White();  // RGBA
    int outlineSize = 1;                  // texels of the sprite's picture [Limit: >= 0]
    Ref<SpriteRenderer> spriteRenderer;   // on the same object, found when enabled

    void ApplyOutline(bool on);

    void OnEnable() override;
    void OnFrame() override;
    void OnDisable() override;
};

}  // namespace vl
