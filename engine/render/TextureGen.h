#pragma once
// Pictures drawn from recipes: the patterns of procedural textures and the sprite shapes.
// Output is RGBA, 8 bits a channel, rows bottom to top (as GL expects), and tiles seamlessly.
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/ui/Sprite.h"

namespace vl {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    Color At(int x, int y) const;
};

// One repeat of the pattern at size x size pixels [Limit: size >= 8]. Pattern None gives a
// plain colorA image.
Bitmap GeneratePattern(const ProceduralTexture& texture, int size = 256);
// A procedural sprite (shape, fill colour, gradient) on a transparent background.
Bitmap GenerateSprite(const Sprite& sprite, int width, int height);
// How much of the pixel at (x, y) the sprite's shape covers, 0..1, in a width x height rect.
float SpriteCoverage(const Sprite& sprite, float x, float y, float width, float height);
// The sprite's fill colour at (u, v) in 0..1 across its rect.
Color SpriteFill(const Sprite& sprite, float u, float v);

}  // namespace vl
