#pragma once
// A button: a click (pointer down and up on it, not turned into a drag of something
// else) runs the scene-authored calls, then the listeners added by code.
#include "engine/core/Event.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Selectable.h"

namespace vl {

class Button final : public Selectable {
public:
    SceneCallbacks onClickCalls;  // scene field "onClick": calls authored in the scene
    Event<> onClick;              // listeners added by code; RemoveAllListeners leaves the scene calls

    // What a click does, when the button is interactable.
    void Press();

    void OnPointerClick(const PointerEvent& e) override;
};

}  // namespace vl
