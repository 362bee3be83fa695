#pragma once
// The look surface: a transparent area of the interface whose drags turn the player.
// The level controller disables it while the player is caught or searching.
#include "engine/core/Engine.h"
#include "engine/input/TouchControls.h"

namespace vl {

class PlayerController;

class SwipePlayerController : public Component, public LookSurface {
public:
    Ref<PlayerController> player;  // on the object tagged "Player", found at start

    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnDrag(const PointerEvent& e) override;
    std::optional<UIRect> TouchRect() const override { return OwnTouchRect(*this); }
};

}  // namespace vl
