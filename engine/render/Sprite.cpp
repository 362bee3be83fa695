/*
 * Reads a scene's asset description into a shared Sprite; the first bad member ends the read with
 * nullptr and a message in error.
 */
#include "engine/render/Sprite.h"

#include "engine/scene/Registry.h"

namespace vl {

// These numbers must equal the enumerators' values, because FromScene casts the int it reads
// straight to SpriteShape: "Glow" gives 2, the third enumerator.
VL_ENUM(SpriteShape, {{"Square", 0}, {"Circle", 1}, {"Glow", 2}, {"Ring", 3}});
[[maybe_unused]] static const bool kSpriteAsset = RegisterAsset<Sprite>("Sprite", &Sprite::FromScene);

std::shared_ptr<Sprite> Sprite::FromScene(const SceneValue& v, std::string& error) {
    if (!v.IsObject()) {
        error = "a sprite is {\"file\": \"path.png\"} or {\"shape\": \"Square|Circle|Glow|Ring\"}";
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    for (const std::string& name : v.MemberNames()) {
        const SceneValue& m = *v.Member(name);
        if (name == "file") {
            if (!ReadString(m, sprite->file, error)) return nullptr;
            // Two dots in a row are refused anywhere, so "a..b.png" fails just as "../b.png" does.
            if (sprite->file.empty() || sprite->file.find("..") != std::string::npos || sprite->file[0] == '/') {
                error = "file: expected a path under content/, got \"" + sprite->file + "\"";
                return nullptr;
            }
        } else if (name == "shape") {
            int shape = 0;
            if (!ReadEnum(m, std::type_index(typeid(SpriteShape)), shape, error)) {
                error = "shape: " + error;
                return nullptr;
            }
            sprite->shape = static_cast<SpriteShape>(shape);
        } else {
            error = "Sprite has no field \"" + name + "\"";
            return nullptr;
        }
    }
    // An object with no members gets here too and yields the default Square.
    return sprite;
}

}  // namespace vl
