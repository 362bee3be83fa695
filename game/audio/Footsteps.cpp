#include "game/audio/Footsteps.h"

#include <cmath>

#include "engine/scene/Registry.h"

namespace vl {

void DescribeFootsteps(Registry& registry) {
    registry.AddComponent<Footsteps>()
        .Field("clips", &Footsteps::clips)
        .Field("stepLength", &Footsteps::stepLength)
        .Field("volume", &Footsteps::volume)
        .Field("runSpeed", &Footsteps::runSpeed)
        .Field("runVolume", &Footsteps::runVolume)
        .Field("pitchSpread", &Footsteps::pitchSpread)
        .Needs<AudioSource>()
        .Check([](const Footsteps& f, SceneReport& report) {
            if (!(f.stepLength > 0)) report(f.object(), "Footsteps.stepLength", "must be above 0");
            if (!(f.pitchSpread >= 0 && f.pitchSpread <= 0.5f))
                report(f.object(), "Footsteps.pitchSpread", "must be within 0..0.5");
        });
}

void Footsteps::OnStart() {
    source_ = GetComponent<AudioSource>();
    last_ = transform().position();
}

void Footsteps::OnFrame() {
    const float dt = time().deltaTime;
    const Vec3 now = transform().position();
    const float moved = GroundDistance(now, last_);
    last_ = now;
    if (dt <= 0) return;
    sinceStep_ += dt;
    if (moved > kMaxFrameTravel || moved <= 1e-4f) {
        sinceMoved_ += dt;
        return;
    }
    // Setting off: the first step comes after half a stride.
    if (sinceMoved_ >= kRestTime) travelled_ = stepLength * 0.5f;
    sinceMoved_ = 0;
    travelled_ += moved;
    if (travelled_ < stepLength) return;
    travelled_ -= stepLength;
    // The speed over the last stride (a stride from rest is slow: a walking step).
    Step(stepLength / sinceStep_);
}

void Footsteps::Step(float speed) {
    sinceStep_ = 0;
    AudioSource* source = source_.get();
    if (!source || clips.empty()) return;
    const size_t turn = static_cast<size_t>(steps_) % clips.size();
    ++steps_;
    lastRan_ = speed >= runSpeed;
    // A fixed pattern, not the world's random source: sound must not shift the
    // draws that the game's own choices (and its replays) depend on.
    static constexpr float kPattern[] = {0.1f, -0.6f, 0.8f, -0.2f, 0.5f, -0.9f, 0.3f};
    source->pitch = 1 + pitchSpread * kPattern[steps_ % std::size(kPattern)];
    source->volume = lastRan_ ? runVolume : volume;
    source->clip = clips[turn];
    source->Play();
}

}  // namespace vl
