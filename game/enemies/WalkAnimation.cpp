/*
 * Measures ground speed from the change in position between frames, smooths it and passes it to
 * the animator. OnStart must record the first position before OnFrame measures against it.
 */
#include "game/enemies/WalkAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeWalkAnimation(Registry& registry) {
    registry.AddComponent<WalkAnimation>()
        .Field("parameter", &WalkAnimation::parameter)
        .Field("smoothTime", &WalkAnimation::smoothTime)
        .Field("strideSpeed", &WalkAnimation::strideSpeed)
        .Needs<Animator>()
        .Check([](const WalkAnimation& walk, SceneReport& report) {
            const Animator* a = walk.object().GetComponent<Animator>();
            const AnimatorController* c = a ? a->controller.get() : nullptr;
            const int i = c ? c->FindParameter(walk.parameter) : -1;
            if (a && (i < 0 || c->parameters[static_cast<size_t>(i)].type != AnimParamType::Float))
                report(walk.object(), "WalkAnimation.parameter", "the animator has no float \"" + walk.parameter + "\"");
        });
}

void WalkAnimation::OnStart() {
    animator = GetComponent<Animator>();
    lastPosition_ = transform().position();
}

void WalkAnimation::OnFrame() {
    const Vec3 now = transform().position();
    const float moved = GroundDistance(now, lastPosition_);
    // Stored before the early returns, so a jump is skipped for one frame only and the next step
    // is measured from the landing point.
    lastPosition_ = now;
    const float dt = time().deltaTime;
    // A paused frame says nothing about the pace; a jump (a respawn) is not a stride.
    if (dt <= 0) return;
    const float step = moved / dt;
    if (!std::isfinite(step) || step > kJumpSpeed) return;
    // The share depends on dt, which keeps the smoothing independent of frame rate: with
    // smoothTime 0.1 and dt 0.1 it is about 0.63, so a change from 0 to 2 m/s reaches about 1.26.
    const float share = smoothTime > 0 ? 1 - std::exp(-dt / smoothTime) : 1.0f;
    speed_ += (step - speed_) * share;
    Animator* a = animator.get();
    if (!a) return;
    a->SetFloat(parameter, speed_);
    // With strideSpeed 1.5, moving at 3 m/s plays at 2, while 0.6 m/s gives 0.4 and is raised to
    // 0.5.
    if (strideSpeed > 0)
        a->speed = speed_ < kStill ? 1.0f : std::clamp(speed_ / strideSpeed, kPlaybackRange[0], kPlaybackRange[1]);
}

}  // namespace vl
