/*
 * Mixes the voices of the latest audio snapshot into interleaved stereo, and records what was
 * played and heard. SoftwareMixer receives snapshots through Submit and keeps a cursor per voice
 * id, so playback carries on smoothly from one MixInto call to the next. RecordingMixer drives a
 * SoftwareMixer of its own by snapshot time instead of by a sound device, and logs starts and
 * stops beside the captured samples.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Wav.h"
#include "engine/platform/Log.h"

namespace vl {

// The lock covers only a pointer swap, and MixInto likewise holds it just to copy the pointer, so
// submitting does not wait for a mix in progress.
void SoftwareMixer::Submit(std::shared_ptr<const AudioSnapshot> snapshot) {
    std::lock_guard<std::mutex> lock(snapshotMutex_);
    latest_.swap(snapshot);
    // The old snapshot is freed with the argument, after the lock is released.
}

void SoftwareMixer::MixInto(float* stereo, int frames, int sampleRate) {
    if (frames <= 0) return;
    std::fill(stereo, stereo + 2 * static_cast<size_t>(frames), 0.0f);
    if (sampleRate <= 0) return;
    std::shared_ptr<const AudioSnapshot> snapshot;
    {
        std::lock_guard<std::mutex> lock(snapshotMutex_);
        snapshot = latest_;
    }
    std::lock_guard<std::mutex> mixLock(mixMutex_);
    // Cursors are marked and swept: those whose voice is not met in this pass are erased at the
    // end. Without a snapshot that means all of them.
    for (auto& entry : cursors_) entry.second.seen = false;
    if (snapshot) {
        for (const AudioVoice& v : snapshot->voices) {
            // A clip still being rendered starts once it is ready.
            if (!v.clip || !v.clip->ready() || v.clip->samples.empty() || v.clip->sampleRate <= 0) continue;
            auto [it, fresh] = cursors_.try_emplace(v.id);
            Cursor& c = it->second;
            c.seen = true;
            if (fresh || c.generation != v.generation) {
                c.generation = v.generation;
                // Seconds become a sample position: 0.5 s in a 22050 Hz clip is 11025. This
                // happens only for a new cursor or a changed generation; otherwise the cursor's
                // own position counts and the snapshot's is ignored.
                c.position = v.position * v.clip->sampleRate;
                c.finished = false;
                c.gainLeft = v.gainLeft;
                c.gainRight = v.gainRight;
            }
            // The cursor stays marked as seen, so a paused voice keeps its place and a finished
            // one does not start over while the snapshot still lists it. Taking the gains now
            // avoids a ramp from old values on resuming.
            if (v.paused || c.finished) {
                c.gainLeft = v.gainLeft;
                c.gainRight = v.gainRight;
                continue;
            }
            const std::vector<int16_t>& s = v.clip->samples;
            const double count = static_cast<double>(s.size());
            // Clip samples to advance per output frame: a 22050 Hz clip at pitch 1 mixed at 44100
            // Hz steps by 0.5. Negative pitch is held at 0, so the position does not run
            // backwards.
            const double step = v.clip->sampleRate * static_cast<double>(std::max(v.pitch, 0.0f)) / sampleRate;
            // Gains move in a straight line across the block to avoid clicks. From 0 to 1 over 4
            // frames the factors are 0.25, 0.5, 0.75 and 1.
            const float dl = (v.gainLeft - c.gainLeft) / frames, dr = (v.gainRight - c.gainRight) / frames;
            // One pole: y += a (x - y). Without a corner the state follows the signal,
            // so switching the filter on does not jump.
            const float a = v.lowpassHz > 0 ? 1.0f - std::exp(-2.0f * 3.14159265f * v.lowpassHz / static_cast<float>(sampleRate)) : 1.0f;
            for (int i = 0; i < frames; ++i) {
                if (c.position >= count) {
                    if (!v.loop) {
                        c.finished = true;
                        break;
                    }
                    // fmod keeps the fraction, so position 10.5 in a clip of 10 samples goes on at
                    // 0.5, and it also copes with a step longer than the clip.
                    c.position = std::fmod(c.position, count);
                }
                const size_t i0 = static_cast<size_t>(c.position);
                // The last sample blends towards the first in a loop, for a seamless join, and
                // towards itself otherwise.
                const size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.loop ? 0 : i0);
                const float frac = static_cast<float>(c.position - static_cast<double>(i0));
                const float s0 = v.clip->At(i0), s1 = v.clip->At(i1);
                c.lowpass += a * (s0 + (s1 - s0) * frac - c.lowpass);
                const float x = c.lowpass;
                stereo[2 * i] += x * (c.gainLeft + dl * (i + 1));
                stereo[2 * i + 1] += x * (c.gainRight + dr * (i + 1));
                c.position += step;
            }
            // Set to the exact targets, which also covers a voice that ended before its ramp did.
            c.gainLeft = v.gainLeft;
            c.gainRight = v.gainRight;
        }
    }
    std::erase_if(cursors_, [](const auto& entry) { return !entry.second.seen; });
    // Clipping waits until all voices are summed, so loud voices of opposite sign can still
    // cancel.
    for (int i = 0; i < 2 * frames; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

// ---------------------------------------------------------------- recording

void RecordingMixer::Submit(std::shared_ptr<const AudioSnapshot> snapshot) {
    if (captureRate_ > 0 && snapshot) {
        // A negative value means capture has not begun. The first snapshot's time is stored and
        // stays fixed, so the elapsed time below is measured from the start of the capture.
        if (capturedUntil_ < 0) capturedUntil_ = snapshot->time;
        // Render the time since the previous snapshot with the previous snapshot.
        const size_t have = captured_.size() / 2;
        const double elapsed = snapshot->time - capturedUntil_;
        // Counts total frames from the start, so rounding does not pile up. At 48000 Hz with 144
        // snapshots a second the totals are 333, 667 and 1000, giving blocks of 333, 334 and 333.
        // If time goes backwards, nothing is rendered.
        const size_t want = static_cast<size_t>(std::max(0.0, std::floor(elapsed * captureRate_ + 0.5)));
        if (want > have) {
            // What is captured does not depend on how fast the clips were rendered.
            if (last_)
                for (const AudioVoice& v : last_->voices)
                    if (v.clip) v.clip->WaitUntilReady();
            captured_.resize(2 * want);
            renderer_.MixInto(captured_.data() + 2 * have, static_cast<int>(want - have), captureRate_);
        }
    }
    // Submitted only after the rendering above, which needs the renderer to still hold the
    // previous snapshot.
    renderer_.Submit(snapshot);
    last_ = std::move(snapshot);
}

void RecordingMixer::OnPlay(const AudioPlayInfo& info) {
    // Closes a record still open under this id, so a replayed voice gets a second record instead
    // of losing the first one's stop time.
    OnStop(info.id, info.time);
    // The index is taken before the push, when the size equals the new record's position. The -1
    // below stands as the stop time until OnStop fills it in.
    open_[info.id] = records_.size();
    records_.push_back({info.sourcePath, info.clipName, info.time, -1, info.offset, info.loop, info.volume});
}

void RecordingMixer::OnStop(uint64_t id, double time) {
    auto it = open_.find(id);
    // A stop for an id with no open record is ignored, which is what lets OnPlay call this
    // unconditionally.
    if (it == open_.end()) return;
    records_[it->second].stopTime = time;
    open_.erase(it);
}

std::vector<AudioRecord> RecordingMixer::Played(std::string_view clipName) const {
    std::vector<AudioRecord> out;
    for (const AudioRecord& r : records_)
        if (r.clipName == clipName) out.push_back(r);
    return out;
}

// A negative length writes everything, and a longer one than was captured is cut to what there is.
// At 22050 Hz, 1.5 seconds is 33075 frames, or 66150 floats.
bool RecordingMixer::WriteWav(const std::string& path, float seconds) const {
    if (captureRate_ <= 0 || captured_.empty()) {
        log::Error("RecordingMixer: nothing captured to write to " + path);
        return false;
    }
    size_t frames = captured_.size() / 2;
    if (seconds >= 0) frames = std::min(frames, static_cast<size_t>(seconds * captureRate_));
    std::vector<float> part(captured_.begin(), captured_.begin() + static_cast<std::ptrdiff_t>(2 * frames));
    std::string error;
    // The namespace is spelled out because the member function of the same name would otherwise
    // hide the free one.
    if (!vl::WriteWav(path, part, 2, captureRate_, error)) {
        log::Error("RecordingMixer: cannot write " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace vl
