#pragma once
// A picture for sprite renderers: an image file from content/ or a shape drawn from a recipe
// (so glows, dots and rings need no file in the repository). Scenes name sprites as assets.
#include <memory>
#include <string>

namespace vl {

class SceneValue;

enum class SpriteShape { Square, Circle, Glow, Ring };

struct Sprite {
    std::string file;                       // PNG path under content/; empty: use `shape`
    SpriteShape shape = SpriteShape::Square;

    // From a scene's asset description: {"file": "sprites/key.png"} or {"shape": "Glow"}.
    static std::shared_ptr<Sprite> FromScene(const SceneValue& v, std::string& error);
};

}  // namespace vl
