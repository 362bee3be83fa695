/*
 * Keeps the list of playing sources, moves each one through its clip by real time before the frame
 * steps, and hands the mixer a fresh snapshot after changes. Play and Stop maintain active_, and
 * Halt resets the source's fields and reports the stop. Stop itself does not publish, so its
 * callers do that afterwards. A destroyed source goes through StopDestroyed instead, and
 * AfterDestroys then clears the list and publishes once.
 */
#include "engine/audio/AudioWorld.h"

#include <algorithm>
#include <cmath>

namespace vl {

void AudioWorld::SetBackend(std::shared_ptr<AudioMixerBackend> backend) {
    backend_ = std::move(backend);
    // Sources already playing reach a new backend through this snapshot only; it gets no OnPlay
    // for them.
    Publish();
}

AudioListener* AudioWorld::listener() const {
    for (const Ref<AudioListener>& l : listeners_)
        if (l && l->isActiveAndEnabled()) return l.get();
    return nullptr;
}

std::vector<AudioSource*> AudioWorld::activeSources() const {
    std::vector<AudioSource*> out;
    for (const Ref<AudioSource>& s : active_)
        if (s && s->playing_) out.push_back(s.get());
    return out;
}

void AudioWorld::Play(AudioSource& s) {
    const double now = clock();
    // A restart first ends the old playback, which logs its stop and removes its entry, so a
    // source is never in active_ twice.
    if (s.playing_) Stop(s, now);
    // Ids begin at 1, as 0 marks a source that has not played yet. Later plays keep the id and
    // change only the generation.
    if (!s.id_) s.id_ = ++nextId_;
    s.playingClip_ = s.clip;
    s.time_ = 0;
    s.playing_ = true;
    s.paused_ = false;
    ++s.generation_;
    active_.emplace_back(&s);
    if (backend_) backend_->OnPlay({s.id_, s.object().Path(), s.clip->name, now, 0, s.loop, s.volume});
    Changed();
}

void AudioWorld::Stop(AudioSource& s, double when) {
    if (!s.playing_) return;
    // This changes active_, so no caller may be looping over that list itself.
    std::erase_if(active_, [&](const Ref<AudioSource>& r) { return r.get() == &s; });
    Halt(s, when);
}

void AudioWorld::StopDestroyed(AudioSource& s) {
    if (!s.playing_) return;
    // Its entry reads as null once the component is gone, and is dropped with the others.
    Halt(s, clock());
    publishAfterDestroys_ = true;
}

void AudioWorld::Halt(AudioSource& s, double when) {
    const bool wasHeard = !s.paused_;  // a pause already reported its stop
    s.playing_ = false;
    s.paused_ = false;
    s.time_ = 0;
    s.playingClip_.reset();
    if (backend_ && wasHeard) backend_->OnStop(s.id_, when);
}

void AudioWorld::AfterDestroys() {
    if (!publishAfterDestroys_) return;
    publishAfterDestroys_ = false;
    std::erase_if(active_, [](const Ref<AudioSource>& r) { return !r; });
    Publish();
}

void AudioWorld::Changed() { Publish(); }

void AudioWorld::SetMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    Publish();
}

void AudioWorld::BeforeFrameSteps(float) {
    // Time stands still, but a snapshot still goes out with the current clock and every voice
    // paused.
    if (muted_) {
        Publish();
        return;
    }
    const double dt = world_.time().unscaledDeltaTime;
    const double now = clock();
    // A copy, because Stop() below erases from active_.
    const std::vector<Ref<AudioSource>> sources = active_;
    for (const Ref<AudioSource>& ref : sources) {
        AudioSource* s = ref.get();
        if (!s || !s->playing_) continue;
        // Tested before the pause, so a paused source with a changed clip stops too. The new clip
        // waits for a Play().
        if (s->clip != s->playingClip_) {
            Stop(*s, now);
            continue;
        }
        if (s->paused_) continue;
        const double rate = std::max(0.0f, s->pitch);
        const double length = s->playingClip_->length();
        s->time_ += dt * rate;
        if (s->time_ < length) continue;
        // A looping clip of 2 s that reaches 2.05 goes on at 0.05. One of zero length is stopped
        // instead, since fmod by 0 gives no usable position.
        if (s->loop && length > 0) {
            s->time_ = std::fmod(s->time_, length);
        } else {
            // Report the moment the clip ran out, not the frame that noticed it.
            const double over = rate > 0 ? (s->time_ - length) / rate : 0;
            // At rate 2, a clip of 2 s found at 2.06 ran out 0.03 s ago, so at clock 10 the stop
            // is reported as 9.97.
            Stop(*s, now - over);
        }
    }
    std::erase_if(active_, [](const Ref<AudioSource>& r) { return !r; });
    Publish();
}

void AudioWorld::Publish() {
    if (!backend_) return;
    const AudioListener* ears = listener();
    if (!warnedListeners_ && ears) {
        const auto count = std::count_if(listeners_.begin(), listeners_.end(),
                                         [](const Ref<AudioListener>& l) { return l && l->isActiveAndEnabled(); });
        if (count > 1) {
            log::Error("More than one AudioListener is active; the one on " + ears->object().Path() + " is used");
            warnedListeners_ = true;
        }
    }
    auto snapshot = std::make_shared<AudioSnapshot>();
    snapshot->time = clock();
    snapshot->voices.reserve(active_.size());
    for (const Ref<AudioSource>& ref : active_) {
        const AudioSource* s = ref.get();
        if (!s || !s->playing_) continue;
        // The ray test comes last, so 2D and paused sources are spared its cost.
        const bool occluded = ears && s->spatialBlend > 0 && !s->paused_ && IsOccluded(*s, ears->transform());
        const StereoGain gain = SourceGain(*s, ears ? &ears->transform() : nullptr, occluded);
        // The values follow the field order of AudioVoice, so a field added or moved there must be
        // matched here.
        snapshot->voices.push_back({s->id_, s->generation_, s->playingClip_, s->time_, s->loop, s->paused_ || muted_,
                                    std::max(0.0f, s->pitch), gain.left, gain.right,
                                    occluded ? kOccludedCutoff : 0.0f});
    }
    backend_->Submit(std::move(snapshot));
}

void AudioWorld::AddListener(AudioListener& l) {
    // A listener enabled again moves to the end, behind those that stayed enabled, which keeps
    // listener() on the earliest one.
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &l; });
    listeners_.emplace_back(&l);
}

void AudioWorld::RemoveListener(AudioListener& l) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& r) { return !r || r.get() == &l; });
}

}  // namespace vl
