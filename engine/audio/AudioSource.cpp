/*
 * Turns calls on a source, and its being enabled or disabled, into playback kept by AudioWorld,
 * and works out how loud a source is in each ear. Starts and stops are carried out by AudioWorld,
 * while pausing and seeking change the source's own fields; Changed() then gives the mixer a new
 * snapshot. OnEnable installs the AudioWorld that the other calls fetch. The gain functions at the
 * end keep no state: AudioWorld::Publish calls them for its playing sources each time it builds a
 * snapshot.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioWorld.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeAudioSource(Registry& registry) {
    registry.AddEnum<AudioRolloff>({{"Logarithmic", 0}, {"Linear", 1}});
    registry.AddComponent<AudioSource>()
        .Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloff", &AudioSource::rolloff)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}
void DescribeAudioListener(Registry& registry) {
    registry.AddComponent<AudioListener>();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        if (!warnedInactive_)
            log::Error("AudioSource on " + object().Path() +
                       ": Play() is ignored while the source is disabled or inactive");
        warnedInactive_ = true;
        return;
    }
    AudioWorld& audio = world().Get<AudioWorld>();
    // With `clip` set to null a running playback ends here at once, not at the next
    // BeforeFrameSteps, which would notice the changed clip.
    if (!clip) {
        if (playing_) audio.Stop(*this, audio.clock());
        audio.Changed();
        return;
    }
    audio.Play(*this);
}

void AudioSource::Stop() {
    if (!playing_) return;
    AudioWorld& audio = world().Get<AudioWorld>();
    audio.Stop(*this, audio.clock());
    audio.Changed();
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    AudioWorld& audio = world().Get<AudioWorld>();
    paused_ = true;
    // A pause is logged as a stop and UnPause as a new start, so a record covers only a stretch
    // that was heard.
    if (audio.backend_) audio.backend_->OnStop(id_, audio.clock());
    audio.Changed();
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    AudioWorld& audio = world().Get<AudioWorld>();
    paused_ = false;
    // The offset is where the pause began: paused 2.5 s in, the new start is logged with 2.5.
    // generation_ stays the same, as this is no restart.
    if (audio.backend_)
        audio.backend_->OnPlay({id_, object().Path(), playingClip_->name, audio.clock(), time(), loop, volume});
    audio.Changed();
}

void AudioSource::SetTime(float seconds) {
    // The running clip sets the limit, since `clip` may already name another one. With neither,
    // the length is 0 and so is the new time.
    const float length = playingClip_ ? playingClip_->length() : (clip ? clip->length() : 0.0f);
    time_ = std::clamp(seconds, 0.0f, length);
    if (!playing_) return;
    // Without a new generation the mixer would play on from its own cursor and ignore the new
    // position.
    ++generation_;
    world().Get<AudioWorld>().Changed();
}

void AudioSource::OnEnable() {
    // Must come before Play(), which fetches the AudioWorld.
    world().Install<AudioWorld>();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    if (!playing_) return;
    if (AudioWorld* audio = world().Find<AudioWorld>()) {
        if (destroyed()) {
            audio->StopDestroyed(*this);
            return;
        }
        audio->Stop(*this, audio->clock());
        audio->Changed();
    }
}

void AudioListener::OnEnable() { world().Install<AudioWorld>().AddListener(*this); }
void AudioListener::OnDisable() {
    if (AudioWorld* audio = world().Find<AudioWorld>()) audio->RemoveListener(*this);
}

float DistanceAttenuation(float distance, float minDistance, float maxDistance, AudioRolloff rolloff) {
    // With hi never below lo, the two returns below catch every distance when the range is empty,
    // so hi - lo is never a zero divisor.
    const float lo = std::max(minDistance, 1e-3f);
    const float hi = std::max(maxDistance, lo);
    if (distance <= lo) return 1;
    if (distance >= hi) return 0;
    // With a range of 1 to 50 and a distance of 10, t is 9/49 or about 0.18: linear gives 0.82,
    // logarithmic 0.1 with hardly any taper. At 40 the taper is about 0.6 and the result 0.015.
    const float t = (distance - lo) / (hi - lo);
    if (rolloff == AudioRolloff::Linear) return Clamp01(1 - t);
    // The inverse-distance law over most of the range, bent down to silence at its end.
    return lo / distance * Clamp01(1 - t * t * t * t);
}

bool IsOccluded(const AudioSource& s, const Transform& listener) {
    const Vec3 from = listener.position();
    const Vec3 to = s.transform().position();
    const Vec3 line = to - from;
    const float length = line.Length();
    // Whatever stands right at the source (the floor under it) is not a wall between.
    constexpr float kNearSource = 0.3f;  // m
    if (length <= kNearSource) return false;
    for (const RaycastHit& hit : Physics::RaycastAll(from, line / length, length - kNearSource)) {
        const Transform* t = hit.object ? &hit.object->transform() : nullptr;
        bool own = false;
        // The first walk accepts a hit on the source, the listener or anything below them; the
        // second accepts a hit on a parent of the source, such as the body it is mounted on.
        for (const Transform* up = t; up && !own; up = up->parent()) own = up == &s.transform() || up == &listener;
        for (const Transform* up = &s.transform(); up && !own; up = up->parent()) own = up == t;
        if (!own) return true;
    }
    return false;
}

StereoGain SourceGain(const AudioSource& s, const Transform* listener, bool occluded) {
    const float volume = Clamp01(s.volume);
    const float blend = Clamp01(s.spatialBlend);
    if (!listener || blend <= 0) return {volume, volume};
    const Vec3 toSource = s.transform().position() - listener->position();
    const float distance = toSource.Length();
    const float att =
        DistanceAttenuation(distance, s.minDistance, s.maxDistance, s.rolloff) * (occluded ? kOccludedGain : 1.0f);
    // A source straight to one side is heard 60% quieter in the far ear, never muted.
    const float pan = distance > 1e-4f ? Dot(toSource / distance, listener->right()) : 0.0f;
    // pan runs from -1 (fully left) to 1 (fully right), and only the far ear is lowered. With att
    // 0.5 and pan 1, left is 0.2 and right 0.5.
    const float left = att * (1 - 0.6f * std::max(0.0f, pan));
    const float right = att * (1 - 0.6f * std::max(0.0f, -pan));
    // The 2D share, 1 - blend, reaches both ears untouched by distance, pan or walls.
    return {volume * (1 - blend + blend * left), volume * (1 - blend + blend * right)};
}

}  // namespace vl
