/*
 * Draws texture recipes and sprite shapes into RGBA bytes on the CPU, one pixel at a time.
 * GeneratePattern fills the noise tables for a recipe once, then asks Pattern for a mix weight and
 * a brightness at each pixel centre and blends the recipe's two colours with them. GenerateSprite
 * takes its colour from SpriteFill and scales the alpha by SpriteCoverage. Variation comes from
 * hashing integer coordinates with the recipe's seed, so a picture depends on its arguments alone
 * and no state passes between calls.
 */
#include "engine/render/TextureGen.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vl {
namespace {

// Unsigned arithmetic lets the products wrap without undefined behaviour. The shifts fold high
// bits into the low ones, which are the bits Hash01 keeps.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x85ebca6bu;
    h ^= h >> 16;
    return h;
}
// Keeps 24 bits, which a float holds exactly, and divides by 2^24 - 1, so both 0 and 1 can come
// out.
float Hash01(int x, int y, uint32_t seed) {
    return static_cast<float>(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) & 0xffffffu) / 16777215.0f;
}

// C++ remainders take the sign of the dividend, hence the second step: Wrap(-1, 4) goes to -1,
// then 3, then 3 % 4 = 3.
int Wrap(int v, int period) { return ((v % period) + period) % period; }

// Fractal noise in 0..1: octaves of value noise on lattices of basePeriod, twice that, ...
// cells per repeat, so it tiles. Each lattice's values are worked out once, up front: a
// picture samples them hundreds of thousands of times.
class Fractal {
public:
    // Each octave needs four times the memory of the one before: basePeriod 4 with four octaves
    // makes lattices of 4, 8, 16 and 32 cells a side, 1360 floats in all.
    Fractal(int basePeriod, uint32_t seed, int octaves = 4) {
        int period = basePeriod;
        for (int o = 0; o < octaves; ++o, period *= 2) {
            Lattice& l = lattices_.emplace_back();
            l.period = period;
            l.values.resize(static_cast<size_t>(period) * static_cast<size_t>(period));
            const uint32_t octaveSeed = seed + static_cast<uint32_t>(o) * 101u;
            for (int j = 0; j < period; ++j)
                for (int i = 0; i < period; ++i) l.values[static_cast<size_t>(j * period + i)] = Hash01(i, j, octaveSeed);
        }
    }
    // Each octave weighs half as much as the last; dividing by the summed weights (0.9375 for
    // four) brings the result back to 0..1. At least one octave is needed, or this is 0 / 0.
    float operator()(float u, float v) const {
        float sum = 0, amp = 0.5f, norm = 0;
        for (const Lattice& l : lattices_) {
            sum += amp * l.At(u, v);
            norm += amp;
            amp *= 0.5f;
        }
        return sum / norm;
    }

private:
    struct Lattice {
        int period = 1;
        std::vector<float> values;  // row j, column i at j * period + i
        // Inside one repeat, as (almost) every sample is, without a division.
        int Wrap(int v) const { return v >= 0 && v < period ? v : vl::Wrap(v, period); }
        // Blends the four lattice values around the point. With period 4, u = 0.9 gives x = 3.6,
        // so columns 3 and 0 are mixed: past the last column comes the first, which is what makes
        // the noise tile.
        float At(float u, float v) const {
            const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
            const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
            float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
            // Easing the fractions flattens the blend at the lattice points, so cell borders show
            // no creases; 0.6 becomes 0.648.
            fx = fx * fx * (3 - 2 * fx);
            fy = fy * fy * (3 - 2 * fy);
            const int i0 = Wrap(x0), i1 = i0 + 1 == period ? 0 : i0 + 1;
            const int j0 = Wrap(y0), j1 = j0 + 1 == period ? 0 : j0 + 1;
            const size_t r0 = static_cast<size_t>(j0 * period), r1 = static_cast<size_t>(j1 * period);
            const float a = values[r0 + static_cast<size_t>(i0)], b = values[r0 + static_cast<size_t>(i1)];
            const float c = values[r1 + static_cast<size_t>(i0)], d = values[r1 + static_cast<size_t>(i1)];
            return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fy;
        }
    };
    std::vector<Lattice> lattices_;
};

// An S-curve from 0 at e0 to 1 at e1: Smooth(0.4, 0.6, 0.45) has t = 0.25 and gives about 0.156.
// The two edges must differ, as their distance is the divisor.
float Smooth(float e0, float e1, float x) {
    const float t = Clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}

// How much of colorB a pixel at (u, v) in 0..1 shows, plus a brightness factor.
struct Sample {
    float b;      // 0 = colorA, 1 = colorB
    float shade;  // multiplies the result
};

// The noises a pattern reads, made once per picture.
struct PatternNoise {
    // Pattern indexes noise[0] and noise[plank] unchecked, so the patterns that get tables here
    // must match the cases that read them there.
    explicit PatternNoise(const ProceduralTexture& t) : grime(4, Seed(t) + 7u) {
        if (t.pattern == TexturePattern::Noise) noise.emplace_back(6, Seed(t));
        if (t.pattern == TexturePattern::Planks)
            for (uint32_t plank = 0; plank < 4; ++plank) noise.emplace_back(2, Seed(t) + 13u + plank);
    }
    static uint32_t Seed(const ProceduralTexture& t) { return static_cast<uint32_t>(t.seed); }
    Fractal grime;
    std::vector<Fractal> noise;  // Noise: the pattern's own; Planks: each plank's grain
};

// px is the size of one pixel in u and v, which lets gaps and grout keep their width in pixels at
// any image size.
Sample Pattern(const ProceduralTexture& t, const PatternNoise& n, float u, float v, float px) {
    const uint32_t seed = static_cast<uint32_t>(t.seed);
    const float grime = n.grime(u, v);
    switch (t.pattern) {
        case TexturePattern::None: return {0, 1};
        case TexturePattern::Noise: return {n.noise[0](u, v), 1};
        case TexturePattern::Stripes: {
            // Eight vertical bands, soft-edged, worn by noise: old wallpaper.
            const float s = 0.5f + 0.5f * std::sin(u * 2 * kPi * 8);
            // The sine makes eight whole cycles over u, so the right edge meets the left without a
            // seam. The brightness can reach 1.15; ToByte clips the excess.
            return {Smooth(0.4f, 0.6f, s), 0.85f + 0.3f * grime};
        }
        case TexturePattern::Checker: {
            // Two cells each way: u = 0.7, v = 0.2 gives cu = 1, cv = 0, an odd sum, so colorB.
            const int cu = static_cast<int>(u * 2), cv = static_cast<int>(v * 2);
            return {static_cast<float>((cu + cv) & 1), 0.9f + 0.2f * grime};
        }
        case TexturePattern::Planks: {
            // Four planks across v; each plank has its own joint offset along u.
            const int plank = std::min(3, static_cast<int>(v * 4));
            const float pv = v * 4 - static_cast<float>(plank);
            const float offset = Hash01(plank, 0, seed);
            // Shifting and wrapping u moves the joint to where pu jumps from 1 to 0. The edge test
            // covers both sides of that jump, hiding the break in the grain.
            const float pu = std::fmod(u + offset, 1.0f);
            // pv runs four times as fast as v, so this is 1.5 pixels on each side of a plank. pu
            // is not scaled, so gap * 0.5 is 3 pixels on each side of a joint.
            const float gap = 1.5f * px * 4;
            const bool edge = pv < gap || pv > 1 - gap || pu < gap * 0.5f || pu > 1 - gap * 0.5f;
            if (edge) return {1, 0.6f};
            // Reading the noise at a quarter of the rate along u stretches the grain lengthwise.
            const float grain = n.noise[static_cast<size_t>(plank)](std::fmod(pu * 0.25f + offset, 1.0f), v);
            const float streak = 0.5f + 0.5f * std::sin((pv * 9 + grain * 6) * kPi);
            return {0.35f * streak, 0.8f + 0.35f * Hash01(plank, 1, seed)};
        }
        case TexturePattern::Tiles: {
            // This n hides the noise parameter for the rest of the case, which is why grime is
            // read before the switch.
            const int n = 4;
            const int tu = std::min(n - 1, static_cast<int>(u * n)), tv = std::min(n - 1, static_cast<int>(v * n));
            const float fu = u * n - static_cast<float>(tu), fv = v * n - static_cast<float>(tv);
            // Two pixels in tile units. Testing only the low sides gives one line per border, as
            // the next tile, or the next repeat, draws the far one.
            const float grout = 2.0f * px * n;
            if (fu < grout || fv < grout) return {1, 1};
            return {0.15f * grime, 0.85f + 0.25f * Hash01(tu, tv, seed)};
        }
    }
    return {0, 1};
}

// Clamping comes first because a value above 255 would wrap to a dark one in the cast.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

}  // namespace

Color Bitmap::At(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Bitmap GeneratePattern(const ProceduralTexture& t, int size) {
    size = std::max(size, 8);
    Bitmap img{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4)};
    const float px = 1.0f / static_cast<float>(size);
    const PatternNoise noise(t);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Sampling at pixel centres keeps u and v strictly inside 0..1, with even spacing
            // across the seam between repeats.
            const float u = (static_cast<float>(x) + 0.5f) * px, v = (static_cast<float>(y) + 0.5f) * px;
            const Sample s = Pattern(t, noise, u, v, px);
            const Color c = Lerp(t.colorA, t.colorB, Clamp01(s.b));
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = ToByte(c.r * s.shade);
            p[1] = ToByte(c.g * s.shade);
            p[2] = ToByte(c.b * s.shade);
            p[3] = ToByte(c.a);
        }
    return img;
}

float SpriteCoverage(const Sprite& sprite, float x, float y, float width, float height) {
    // Signed distance in pixels to the shape's edge (negative inside), then a one-pixel ramp.
    const float hx = width * 0.5f, hy = height * 0.5f;
    // Folding about the centre lets the maths for one quadrant serve all four.
    const float px = std::fabs(x - hx), py = std::fabs(y - hy);
    float d = 0;
    switch (sprite.shape) {
        case SpriteShape::Rect: d = std::max(px - hx, py - hy); break;
        case SpriteShape::RoundedRect: {
            // The radius is a fraction of the shorter side. Distance is taken to the rect shrunk
            // by r, then r is subtracted: at 100 x 40 with cornerRadius 0.25, r is 10 and the very
            // corner has q = (10, 10), so d = 14.14 - 10 = 4.14, uncovered.
            const float r = Clamp(sprite.cornerRadius, 0.0f, 0.5f) * std::min(width, height);
            const float qx = px - (hx - r), qy = py - (hy - r);
            const float outside = std::sqrt(std::max(qx, 0.0f) * std::max(qx, 0.0f) + std::max(qy, 0.0f) * std::max(qy, 0.0f));
            d = outside + std::min(std::max(qx, qy), 0.0f) - r;
            break;
        }
        case SpriteShape::Circle:
        case SpriteShape::Ring: {
            // An ellipse filling the rect; distances measured in pixels of the shorter axis.
            const float nx = px / hx, ny = py / hy;
            const float r = std::sqrt(nx * nx + ny * ny);
            const float scale = std::min(hx, hy);
            d = (r - 1) * scale;
            if (sprite.shape == SpriteShape::Ring) {
                // A ring is the ellipse less a smaller one, and max keeps whichever edge excludes
                // the point. Thickness 0.25 gives inner = 0.75: r = 0.9 is covered, r = 0.5 lies
                // in the hole.
                const float inner = 1 - Clamp01(sprite.thickness);
                d = std::max(d, (inner - r) * scale);
            }
            break;
        }
    }
    return Clamp01(0.5f - d);
}

Color SpriteFill(const Sprite& sprite, float u, float v) {
    switch (sprite.gradient) {
        case SpriteGradient::None: return sprite.color;
        case SpriteGradient::Horizontal: return Lerp(sprite.color, sprite.colorTo, Clamp01(u));
        case SpriteGradient::Vertical: return Lerp(sprite.color, sprite.colorTo, Clamp01(v));
    }
    return sprite.color;
}

Bitmap GenerateSprite(const Sprite& sprite, int width, int height) {
    // At least one pixel each way keeps the divisors here and in SpriteCoverage above zero.
    width = std::max(width, 1);
    height = std::max(height, 1);
    Bitmap img{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
            const Color c = SpriteFill(sprite, fx / w, fy / h);
            const float a = c.a * SpriteCoverage(sprite, fx, fy, w, h);
            uint8_t* p = &img.rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Colour is not multiplied by alpha: pixels outside the shape keep the fill colour at
            // alpha 0, so filtering does not darken the edge.
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(a);
        }
    return img;
}

}  // namespace vl
