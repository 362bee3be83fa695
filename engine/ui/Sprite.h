#pragma once
// A picture for UI images, kept as data: either a PNG under content/ that the host
// loads, or a simple shape the host draws procedurally (so no binary art has to
// live in git). Scene files describe sprites by name in their asset list:
//
//   "Knob":    {"shape": "Circle", "color": "#ffffffc0"}
//   "Panel":   {"shape": "RoundedRect", "cornerRadius": 0.1, "color": "#202020"}
//   "Fade":    {"gradient": "Vertical", "color": "#000000", "colorTo": "#00000000"}
//   "Cover":   {"path": "ui/cover.png", "size": [512, 256]}
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace vl {

class Registry;
class SceneValue;

enum class SpriteShape { Rect,
                         RoundedRect,
                         Circle,
                         Ring };
enum class SpriteGradient { None,
                            Horizontal,
                            Vertical };

struct Sprite {
    std::string name;
    std::string path;  // PNG relative to content/; empty: drawn from the shape
    SpriteShape shape = SpriteShape::Rect;
    Color color = Color::White();  // fill of a procedural sprite (start colour of a gradient)
    SpriteGradient gradient = SpriteGradient::None;
    Color colorTo = Color::White();  // gradient end colour (right or top)
    float cornerRadius = 0;          // RoundedRect: fraction of the shorter side [Limit: 0..0.5]
    float thickness = 0.2f;          // Ring: band width as a fraction of the radius [Limit: 0..1]
    Vec2 size;                       // native size in pixels; zero when unknown

    bool procedural() const { return path.empty(); }
};

// Builds a sprite from its scene-file description (its shape and gradient names are
// the enums `types` knows); nullptr with an error message on bad data.
std::shared_ptr<Sprite> MakeSprite(const Registry& types, const SceneValue& description, std::string& error);

}  // namespace vl
