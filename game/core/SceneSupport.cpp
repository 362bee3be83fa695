/*
 * Looks up children, components and buttons for the game's components, and turns a failed lookup
 * into a logged error and a null result, so a caller tests the pointer and need not report again.
 * ReportMissing logs on every call, while SceneProblems remembers what it has told, for problems
 * met each frame. Rebinding a button builds on the same lookups.
 */
#include "game/core/SceneSupport.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneReport.h"
#include "engine/ui/Button.h"

namespace vl {

void ReportMissing(const Component& owner, const SceneObject* where, const std::string& what) {
    log::Error(owner.object().Path() + " " + owner.typeName() + ": " + (where ? where->Path() : "(none)") + ": " +
               what);
}

void SceneProblems::Report(const Component& owner, const std::string& what) {
    // The set is keyed by the text alone, so a message containing a changing number is logged
    // again for each new value.
    if (!told_.insert(what).second) return;
    log::Error(owner.object().Path() + " " + owner.typeName() + ": " + what);
}

SceneObject* RequireChild(SceneObject& object, const std::string& name, const Component& owner) {
    Transform* child = object.transform().Find(name);
    if (!child) {
        ReportMissing(owner, &object, "no child \"" + name + "\"");
        return nullptr;
    }
    return &child->object();
}

Button* RequireButton(SceneObject& object, const Component& owner) { return RequireComponent<Button>(object, owner); }

Button* RequireChildButton(SceneObject& object, int index, const Component& owner) {
    Transform* child = object.transform().GetChild(index);
    if (!child) {
        ReportMissing(owner, &object, "no child " + std::to_string(index));
        return nullptr;
    }
    return RequireButton(child->object(), owner);
}

void ClearClickListeners(Button& button) {
    button.onClick.RemoveAllListeners();
    button.onClickCalls = SceneCallbacks{};
}

Button* RebindOwnButton(Component& owner, std::function<void()> handler) {
    Button* button = RequireButton(owner.object(), owner);
    if (!button) return nullptr;
    // Clearing comes first, since it would remove the new handler as well.
    ClearClickListeners(*button);
    button->onClick.AddListener(std::move(handler));
    return button;
}

void RequireTriggerVolume(const Component& volume, SceneReport& report) {
    const BoxCollider* box = volume.GetComponent<BoxCollider>();
    if (box && !box->isTrigger) report(volume.object(), volume.typeName(), "its BoxCollider must be a trigger (isTrigger true)");
}

}  // namespace vl
