#pragma once
// A button that goes back to the menu scene "Main" from any scene.
#include "engine/core/Engine.h"

namespace vl {

class Button;

class GoToMenus : public Component {
public:
    // Run-time state.
    Ref<Button> button;  // the button on this object, found at creation

    void OnCreate() override;
};

}  // namespace vl
