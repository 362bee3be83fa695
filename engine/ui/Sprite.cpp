/*
 * Registers sprites as a scene asset type and builds them from their object descriptions.
 * MakeSprite looks up each described member in a table of readers, which check the value and write
 * it into a fresh Sprite. The first unknown name or bad value stops the build with a message that
 * names the field, so a caller gets a complete sprite or none.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <string_view>

#include "engine/scene/Registry.h"

namespace vl {

void DescribeSprite(Registry& registry) {
    registry.AddEnum<SpriteShape>({{"Rect", 0}, {"RoundedRect", 1}, {"Circle", 2}, {"Ring", 3}});
    registry.AddEnum<SpriteGradient>({{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}});
    // The loader holds the registry by reference and uses it to resolve enum names on each call,
    // so the registry must outlive it.
    registry.AddAsset<Sprite>("Sprite", [&registry](const SceneValue& v, std::string& error) {
        return MakeSprite(registry, v, error);
    });
}

namespace {

bool ReadInRange(const SceneValue& v, float lo, float hi, const char* range, float& out, std::string& err) {
    double d;
    if (!ReadFloat(v, d, err)) return false;
    // Written as a negated range test so that NaN, which fails both comparisons, is rejected too.
    if (!(d >= lo && d <= hi)) {
        err = std::string("expected a number from ") + range;
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool ReadContentPng(const SceneValue& v, std::string& out, std::string& err) {
    std::string p;
    if (!ReadString(v, p, err)) return false;
    std::string lower = p;
    // The unsigned char parameter matters: passing a negative char, as in UTF-8 bytes above 127,
    // to tolower is undefined.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // The length must exceed 4, so a bare ".png" is refused. That also guarantees the front() call
    // below has a character to read.
    const bool png = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".png") == 0;
    if (!png || p.front() == '/' || p.find('\\') != std::string::npos || p.find("..") != std::string::npos) {
        err = "expected a .png path relative to content/, like \"ui/knob.png\"";
        return false;
    }
    // The path keeps its own letter case; the lowered copy serves the extension test alone, so
    // "ui/Knob.PNG" is accepted and stored as written.
    out = std::move(p);
    return true;
}

template <class E>
bool ReadEnumField(const Registry& types, const SceneValue& v, E& out, std::string& err) {
    int x;
    if (!ReadEnum(v, types, std::type_index(typeid(E)), x, err)) return false;
    out = static_cast<E>(x);
    return true;
}

using MemberReader = std::function<bool(const Registry&, const SceneValue&, Sprite&, std::string&)>;

const std::vector<std::pair<std::string_view, MemberReader>>& Members() {
    // Built once, on the first call. The readers capture nothing and receive the registry as an
    // argument, so the table can be shared between registries. A new sprite field needs an entry
    // here to be accepted in scene files.
    static const std::vector<std::pair<std::string_view, MemberReader>> members = {
        {"name", [](const Registry&, const SceneValue& v, Sprite& s, std::string& e) { return ReadString(v, s.name, e); }},
        {"path", [](const Registry&, const SceneValue& v, Sprite& s, std::string& e) { return ReadContentPng(v, s.path, e); }},
        {"shape", [](const Registry& r, const SceneValue& v, Sprite& s, std::string& e) { return ReadEnumField(r, v, s.shape, e); }},
        {"color", [](const Registry&, const SceneValue& v, Sprite& s, std::string& e) { return ReadColor(v, s.color, e); }},
        {"gradient", [](const Registry& r, const SceneValue& v, Sprite& s, std::string& e) { return ReadEnumField(r, v, s.gradient, e); }},
        {"colorTo", [](const Registry&, const SceneValue& v, Sprite& s, std::string& e) { return ReadColor(v, s.colorTo, e); }},
        {"cornerRadius", [](const Registry&, const SceneValue& v, Sprite& s, std::string& e) { return ReadInRange(v, 0, 0.5f, "0 to 0.5", s.cornerRadius, e); }},
        {"thickness", [](const Registry&, const SceneValue& v, Sprite& s, std::string& e) { return ReadInRange(v, 0, 1, "0 to 1", s.thickness, e); }},
        {"size", [](const Registry&, const SceneValue& v, Sprite& s, std::string& e) { return ReadVec2(v, s.size, e); }},
    };
    return members;
}

}  // namespace

std::shared_ptr<Sprite> MakeSprite(const Registry& types, const SceneValue& description, std::string& error) {
    if (!description.IsObject()) {
        error = "a sprite is described by an object, like {\"shape\": \"Circle\", \"color\": \"#ffffff\"}";
        return nullptr;
    }
    // Members left out of the description keep the defaults set in the struct.
    auto sprite = std::make_shared<Sprite>();
    for (const std::string& name : description.MemberNames()) {
        const auto& members = Members();
        auto it = std::find_if(members.begin(), members.end(), [&](const auto& m) { return m.first == name; });
        if (it == members.end()) {
            error = "Sprite has no field \"" + name + "\"";
            return nullptr;
        }
        if (!it->second(types, *description.Member(name), *sprite, error)) {
            // Puts the field in front of the reader's message, giving for example "thickness:
            // expected a number from 0 to 1".
            error = name + ": " + error;
            return nullptr;
        }
    }
    if (sprite->size.x < 0 || sprite->size.y < 0) {
        error = "size: expected a size of zero or more";
        return nullptr;
    }
    return sprite;
}

}  // namespace vl
