#pragma once
// A one-shot trigger volume that reveals a figure and plays its "Show" animation,
// then switches itself off and stops the listed doors from opening for their
// second opener (the figure), whatever entered it.
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

class Animator;
class DoorOpen;

class CommingScreamer : public Component {
public:
    Ref<Animator> scareAnimator;       // on the figure's object
    std::vector<Ref<DoorOpen>> doors;  // no longer open for their second opener once fired

    void OnTriggerEnter(Collider& other) override;

private:
    void Disarm();
};

}  // namespace vl
