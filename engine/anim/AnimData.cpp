/*
 * Checks small pieces of scene data for the clip reader and maps property names to AnimProperty
 * and back through one table. On failure the readers return false with a message that holds no
 * location, so callers can put the place in front of it.
 */
#include "engine/anim/AnimData.h"

#include <algorithm>
#include <iterator>

#include "engine/scene/Registry.h"

namespace vl {
namespace {

struct PropertyName {
    const char* name;
    AnimProperty property;
};
constexpr PropertyName kProperties[] = {
    {"position", AnimProperty::Position},
    {"rotation", AnimProperty::Rotation},
    {"scale", AnimProperty::Scale},
    {"color", AnimProperty::Color},
    {"alpha", AnimProperty::Alpha},
    {"active", AnimProperty::Active},
    {"enabled", AnimProperty::Enabled},
};

}  // namespace

bool ReadRecordKeys(const SceneValue& v, std::initializer_list<const char*> keys, const char* shape,
                    std::string& error) {
    if (!v.IsObject()) {
        error = std::string("expected ") + shape;
        return false;
    }
    // Only stray keys are refused; a missing key passes, so the caller must check the ones it
    // requires.
    for (const std::string& k : v.MemberNames())
        if (std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; })) {
            error = "unknown key \"" + k + "\"";
            return false;
        }
    return true;
}

bool ReadNonNegative(const SceneValue& v, float& out, std::string& error, const char* what) {
    double d;
    // ReadFloat's own message is overwritten, so a wrong type and a negative number report the
    // same text, and out stays untouched.
    if (!ReadFloat(v, d, error) || d < 0) {
        error = std::string("expected ") + what + ", not negative";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

const char* AnimPropertyName(AnimProperty p) {
    for (const PropertyName& n : kProperties)
        if (n.property == p) return n.name;
    return "?";
}

bool FindAnimProperty(const std::string& name, AnimProperty& out) {
    auto it = std::find_if(std::begin(kProperties), std::end(kProperties),
                           [&](const PropertyName& p) { return name == p.name; });
    if (it == std::end(kProperties)) return false;
    out = it->property;
    return true;
}

}  // namespace vl
