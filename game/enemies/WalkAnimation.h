#pragma once
// Tells the animator on its object how fast that object moves over the ground, so a
// figure swings its limbs while it walks and stands still when it stops, whatever
// moves it (a navigation agent, an animation, a script). The speed goes to the
// float parameter `parameter` every frame, and sets the pace of the steps.
#include <string>

#include "engine/core/Engine.h"

namespace vl {

class Animator;

class WalkAnimation : public Component {
public:
    Ref<Animator> animator;           // on the same object, found at start
    std::string parameter = "Speed";  // float parameter of the animator's controller, set in m/s
    float smoothTime = 0.1f;          // s, how long the passed-on speed takes to follow a change (0: at once) [Limit: >= 0]
    // m/s the walk is keyed for: moving faster or slower plays the animator faster or
    // slower to match, within kPlaybackRange (0: always at its own pace) [Limit: >= 0].
    float strideSpeed = 0;

    // Faster than anything walks: a move this fast is a jump (a respawn), not a stride.
    static constexpr float kJumpSpeed = 20;  // m/s
    // Slowest and fastest playback for strideSpeed; below kStill m/s it plays at its own pace.
    static constexpr float kPlaybackRange[2] = {0.5f, 2.5f};
    static constexpr float kStill = 0.3f;  // m/s

    // m/s over the ground (horizontal), as passed on last.
    float speed() const { return speed_; }

    void OnStart() override;
    void OnFrame() override;

private:
    Vec3 lastPosition_;
    float speed_ = 0;
};

}  // namespace vl
