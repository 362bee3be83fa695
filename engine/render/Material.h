#pragma once
// How a renderer looks: a colour, an emission, a texture described in scene data, and the
// per-renderer properties that game code writes at run time ("_Outline", "_Color", ...).
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace vl {

// Every pattern tiles seamlessly, so a texture can repeat over a wall of any length.
enum class TexturePattern { None,
                            Noise,
                            Stripes,
                            Checker,
                            Planks,
                            Tiles };

// A texture drawn from a recipe instead of an image file: two colours in a pattern.
struct ProceduralTexture {
    TexturePattern pattern = TexturePattern::None;  // None: plain colour
    Color colorA{1, 1, 1, 1};                       // main colour: the wood, the tiles' faces, the light squares
    Color colorB{0, 0, 0, 1};                       // second colour: grain and gaps, grout, dark squares, stripes
    float scale = 1;                                // world units per repeat of the pattern [Limit: > 0]
    int seed = 0;                                   // varies noise, plank joints and tile shades

    bool operator==(const ProceduralTexture&) const = default;
};

// Initial per-renderer properties, as scene data gives them.
struct MaterialFloat {
    std::string name;
    float value = 0;
};
struct MaterialColor {
    std::string name;
    Color value;
};

struct Material {
    Color color{1, 1, 1, 1};     // multiplies the texture; alpha below 1 draws see-through
    Color emission{0, 0, 0, 1};  // light of its own (rgb), added after lighting; fog still covers it
    ProceduralTexture texture;
    bool unlit = false;                 // shown at full colour whatever the lights
    std::vector<MaterialFloat> floats;  // copied into the renderer's property block on creation
    std::vector<MaterialColor> colors;
};

// Per-renderer material properties: named floats and colours. Renderers understand
// "_Color" and "_EmissionColor" (override the material's), and sprites "_Outline" (0/1),
// "_OutlineColor" and "_OutlineSize" (texels of the sprite's picture).
class MaterialPropertyBlock {
public:
    void SetFloat(std::string_view name, float value);
    void SetColor(std::string_view name, Color value);
    // The stored value, or `fallback` when the name holds none.
    float GetFloat(std::string_view name, float fallback = 0) const;
    Color GetColor(std::string_view name, Color fallback = Color::White()) const;
    bool HasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }
    bool HasColor(std::string_view name) const { return colors_.find(name) != colors_.end(); }
    bool empty() const { return floats_.empty() && colors_.empty(); }
    void Clear();

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    bool operator==(const MaterialPropertyBlock&) const = default;

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace vl
