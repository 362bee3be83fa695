#pragma once
// The steps of whatever carries it (the player, an enemy): one clip every
// stepLength metres its object travels over the ground, so the cadence follows
// the speed, and a step taken at runSpeed or faster is louder. The clips take
// turns, each at a slightly different pitch, so that neighbouring steps never
// sound the same. It plays on the audio source of its own object: 2D for the
// player, 3D for an enemy, whose steps the source's distance roll-off makes
// louder as it comes closer.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"

namespace vl {

class Footsteps : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> clips;  // played in turn; none: silent
    float stepLength = 1.1f;                        // m of travel between two steps [Limit: > 0]
    float volume = 0.6f;                            // 0..1, a walking step
    float runSpeed = 4.0f;                          // m/s; a step taken at this speed or faster is a running one
    float runVolume = 0.9f;                         // 0..1, a running step
    float pitchSpread = 0.08f;                      // each step's pitch lies within 1 +- this [Limit: 0..0.5]

    // Farther than this in one frame is a teleport (a respawn, a warp), not a stride.
    static constexpr float kMaxFrameTravel = 2.0f;  // m
    // Standing this long makes the next move start with a step soon after.
    static constexpr float kRestTime = 0.5f;  // s

    int steps() const { return steps_; }
    bool lastStepRan() const { return lastRan_; }

    void OnStart() override;
    void OnFrame() override;

private:
    void Step(float speed);

    Ref<AudioSource> source_;
    Vec3 last_;
    float travelled_ = 0;     // m since the last step
    float sinceStep_ = 0;     // s since the last step
    float sinceMoved_ = 1e9;  // s since the object last moved
    int steps_ = 0;
    bool lastRan_ = false;
};

}  // namespace vl
