#pragma once
// Draws a sprite as a flat picture in the 3D scene, turned to face the camera (billboard) or
// lying in the object's XY plane. Its material may outline the picture: property block
// "_Outline" 1 draws an "_OutlineColor" rim "_OutlineSize" texels wide around the opaque part.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Sprite.h"

namespace vl {

class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;  // the UI's sprite assets (file or shape); nullptr: a plain square
    Color color{1, 1, 1, 1};         // multiplies the picture (and the material's colour)
    Vec2 size{1, 1};                 // world units, before the object's scale
    bool billboard = true;           // faces the camera; false: fixed in the object's XY plane
    bool flipX = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace vl
