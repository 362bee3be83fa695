#pragma once
// Audio sources and the listener.
//
// Playback follows real time, not game time: a sound keeps playing while the time
// scale is 0 (a paused game still hears its music), and `time()` advances by the
// unscaled frame delta times `pitch`. A source that is not looping stops being
// playing once its clip has run out.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace vl {

enum class AudioRolloff { Logarithmic,
                          Linear };

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;  // what Play() plays; assigning another clip stops the current playback
    bool loop = false;
    float volume = 1;         // 0..1
    float pitch = 1;          // playback rate [Limit: > 0]
    bool playOnAwake = true;  // plays each time the source becomes enabled and active
    float spatialBlend = 0;   // 0 = heard the same everywhere (2D), 1 = placed in the world (3D)
    float minDistance = 1;    // units; full volume up to here [Limit: > 0]
    float maxDistance = 50;   // units; the range: a 3D source falls to silence here (both roll-offs)
    AudioRolloff rolloff = AudioRolloff::Logarithmic;

    // Starts the clip from the beginning (restarting it when it already plays).
    // Ignored, with one error line per source, while the source is disabled or
    // its object inactive; ignored silently without a clip.
    void Play();
    void Stop();
    // Pause keeps the position; UnPause goes on from there.
    void Pause();
    void UnPause();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip.
    float time() const { return static_cast<float>(time_); }
    void SetTime(float seconds);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioWorld;
    std::shared_ptr<AudioClip> playingClip_;  // the clip of the running playback
    double time_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool warnedInactive_ = false;
    uint64_t id_ = 0;
    uint64_t generation_ = 0;
};

// The ears of the scene: 3D sources are attenuated and panned from its transform.
// One is used at a time (the first one enabled).
class AudioListener : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
};

struct StereoGain {
    float left = 1, right = 1;
};

// 0..1: how much of a source is heard at `distance`. Logarithmic falls as
// minDistance / distance, tapered so that it reaches silence at maxDistance;
// linear falls straight from 1 at minDistance to 0 at maxDistance.
float DistanceAttenuation(float distance, float minDistance, float maxDistance, AudioRolloff rolloff);

// A 3D source with a collider between it and the listener sounds through a wall:
// quieter and with its highs cut.
constexpr float kOccludedGain = 0.35f;     // times the unoccluded gain
constexpr float kOccludedCutoff = 800.0f;  // Hz, low-pass corner of an occluded source

// The left and right gains of a source (volume included) heard from `listener`;
// without a listener every source is heard as 2D. `occluded` applies
// kOccludedGain to the 3D part.
StereoGain SourceGain(const AudioSource& source, const Transform* listener, bool occluded = false);
// Whether a collider other than the source's own lies on the line from the
// listener to a 3D source (a ray test in the source's world).
bool IsOccluded(const AudioSource& source, const Transform& listener);

}  // namespace vl
