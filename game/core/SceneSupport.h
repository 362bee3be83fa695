#pragma once
// What the game's components share about their scenes: finding the objects and
// components they were given, telling once what is missing (one error line naming
// the object and the component), binding buttons, and the checks several types
// declare for the content validator (TypeBuilder::Check).
#include <functional>
#include <set>
#include <string>

#include "engine/core/Engine.h"

namespace vl {

class Button;
class SceneReport;

// ---- telling what is missing ----

// "/Owner/Path Type: /Where/Path: what" as one error line.
void ReportMissing(const Component& owner, const SceneObject* where, const std::string& what);

// A scene mistake that a component meets every frame (a reference left empty, no
// level controller in the scene) is told once per component and problem, and the
// step is skipped.
class SceneProblems {
public:
    void Report(const Component& owner, const std::string& what);

private:
    std::set<std::string> told_;
};

// ---- finding what the scene gave ----

// The component on `object`, or nullptr with an error line.
template <class T>
T* RequireComponent(SceneObject& object, const Component& owner) {
    T* c = object.GetComponent<T>();
    if (!c) ReportMissing(owner, &object, "no " + TypeNameOf<T>());
    return c;
}
// The named direct child (inactive included), or nullptr with an error line.
SceneObject* RequireChild(SceneObject& object, const std::string& name, const Component& owner);
// The component T on the named direct child of `object`, or nullptr with an error line.
template <class T>
T* RequireOnChild(SceneObject& object, const std::string& name, const Component& owner) {
    Transform* child = object.transform().Find(name);
    T* c = child ? child->object().GetComponent<T>() : nullptr;
    if (!c) ReportMissing(owner, &object, "no " + TypeNameOf<T>() + " on the child \"" + name + "\"");
    return c;
}
// The button on `object`, or nullptr with an error line naming what `owner` expected.
Button* RequireButton(SceneObject& object, const Component& owner);
// The button on child `index` of `object`, or nullptr with an error line.
Button* RequireChildButton(SceneObject& object, int index, const Component& owner);

// ---- buttons ----

// Removes every click listener, the calls authored in the scene included.
void ClearClickListeners(Button& button);

// A click handler that calls owner.method(args...) while the owner exists: the
// handler records the owner and the arguments (a row index, a level number).
template <class C, class... P, class... A>
std::function<void()> CallOn(C& owner, void (C::*method)(P...), A... args) {
    return [keep = Ref<C>(&owner), method, args...] {
        if (C* o = keep.get()) (o->*method)(args...);
    };
}

// The button on the owner's own object, its listeners all removed and `handler`
// bound instead; nullptr (with an error line) when the object has no button.
Button* RebindOwnButton(Component& owner, std::function<void()> handler);

// ---- checks for the content validator ----

// A volume that fires on entry: its BoxCollider must be a trigger from the start.
void RequireTriggerVolume(const Component& volume, SceneReport& report);

}  // namespace vl
