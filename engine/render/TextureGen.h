#pragma once
// Pictures drawn from recipes: the patterns of procedural textures and the sprite shapes.
// Output is RGBA, 8 bits a channel, rows bottom to top (as GL expects), and tiles seamlessly.
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"

namespace vl {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    Color At(int x, int y) const;
};

// One repeat of the pattern at size x size pixels [Limit: size >= 8]. Pattern None gives a
// plain colorA image.
Image GeneratePattern(const ProceduralTexture& texture, int size = 256);
// A white shape on a transparent background, size x size pixels.
Image GenerateSprite(SpriteShape shape, int size = 64);

}  // namespace vl
