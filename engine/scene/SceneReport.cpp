/*
 * Formats content problems as one line each and appends them to the caller's vector; the two
 * checks look up children or animator triggers and report through the same operator, so a passing
 * check adds nothing.
 */
#include "engine/scene/SceneReport.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"

namespace vl {

void SceneReport::operator()(const SceneObject& o, const std::string& field, const std::string& what) {
    out_.push_back(file_ + ": " + o.Path() + (field.empty() ? "" : " " + field) + ": " + what);
}

void CheckChild(const SceneObject& owner, const std::string& where, const std::string& child, const std::string& need,
                bool (*has)(const SceneObject&), SceneReport& report) {
    Transform* t = owner.transform().Find(child);
    // A missing child is reported against the owner, a wrong one against the child itself. A null
    // `has` tests existence only.
    if (!t) report(owner, where, "needs a direct child named \"" + child + "\"");
    else if (has && !has(t->object())) report(t->object(), where, "the child \"" + child + "\" needs a " + need);
}

void CheckTriggers(const SceneObject& owner, const std::string& where, const std::vector<std::string>& triggers,
                   SceneReport& report) {
    const Animator* a = owner.GetComponent<Animator>();
    for (const std::string& trigger : triggers) {
        // A missing Animator or controller gives -1, and the `i < 0` test then short-circuits
        // before either is dereferenced.
        const int i = a && a->controller ? a->controller->FindParameter(trigger) : -1;
        if (i < 0 || a->controller->parameters[i].type != AnimParamType::Trigger)
            report(owner, where, "needs an Animator with the trigger \"" + trigger + "\"");
    }
}

}  // namespace vl
