#pragma once
// A one-shot trigger volume: the first collider to enter, whatever it is, plays the
// interface's full-screen jump scare; then the volume switches itself off for the
// rest of the scene.
#include "engine/core/Engine.h"

namespace vl {

class ScreamerTrigger : public Component {
public:
    Ref<SceneObject> hiddenObject;  // deactivated when the trigger fires

    void OnTriggerEnter(Collider& other) override;

private:
    void Disarm();
};

}  // namespace vl
