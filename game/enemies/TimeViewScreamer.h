#pragma once
// A trigger volume that shows a scare object while the player stands inside it.
// After the player leaves it rests for the level's lookScareDelay before it can
// show again; every exit starts its own wait and the first to finish re-arms it.
#include "engine/core/Engine.h"

namespace vl {

class TimeViewScreamer : public Component {
public:
    Ref<SceneObject> scareObject;  // shown while the player is inside
    bool armed = true;             // whether the next entry shows scareObject

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    // A rest cut short by the volume's deactivation starts over when it is active again.
    void OnEnable() override;

private:
    Sequence RearmSequence();
    SequenceHandle rearm_;  // the latest rest
};

}  // namespace vl
