#pragma once
// The run control, on the run button: the button (or left Shift) only expresses the
// wish to run; the per-frame rule switches the player's speed and spends stamina
// while the player actually moves. Stamina never comes back by itself.
#include "engine/core/Engine.h"
#include "game/core/SceneSupport.h"

namespace vl {

class PlayerComponent;
class PlayerController;

class Shift : public Component {
public:
    Ref<PlayerController> player;          // whose speed is switched
    Ref<PlayerComponent> playerComponent;  // holds Stamina and IsRunning
    float staminaDrainRate = 0.25f;        // stamina per second of running (1 is a full bar) [Limit: >= 0]
    bool keyboardRunEnabled = true;        // whether left Shift is honoured

    void OnFrame() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    SceneProblems problems_;
};

}  // namespace vl
