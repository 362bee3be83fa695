#pragma once
// Controllers from JSON text, a component with a colour for colour tracks, and a
// fixture that puts an animator on an object.
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/AnimColorTarget.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Json.h"
#include "support/Fixture.h"

namespace vl::test {

// Builds an asset from JSON text with its factory; a failure is a test failure
// unless the caller asks for the error.
template <class A>
std::shared_ptr<A> AssetFrom(std::string_view json, std::shared_ptr<A> (*make)(const SceneValue&, std::string&),
                             std::string* errorOut) {
    JsonValue doc;
    std::string error;
    if (!ParseJson(json, doc, error)) {
        ADD_FAILURE() << "bad JSON in the test: " << error;
        return nullptr;
    }
    auto asset = make(doc, error);
    if (errorOut) *errorOut = error;
    else if (!asset) ADD_FAILURE() << error;
    return asset;
}

inline std::shared_ptr<AnimatorController> ControllerFrom(std::string_view json, std::string* errorOut = nullptr) {
    return AssetFrom(json, &MakeAnimatorController, errorOut);
}
inline std::shared_ptr<AnimationClip> ClipFrom(std::string_view json, std::string* errorOut = nullptr) {
    return AssetFrom(json, &MakeAnimationClip, errorOut);
}

// Stands in for an image or a text label.
struct Tint : Component, AnimColorTarget {
    Color color = Color::White();
    Color animColor() const override { return color; }
    void SetAnimColor(Color c) override { color = c; }
};

class AnimatorTest : public WorldTest {
protected:
    Animator* Animate(SceneObject& o, std::string_view controllerJson) {
        auto c = ControllerFrom(controllerJson);
        return o.AddComponent<Animator>([&](Animator& a) { a.controller = c; });
    }
};

}  // namespace vl::test
