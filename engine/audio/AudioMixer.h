#pragma once
// The mixer belongs to the host. The frame thread describes what sounds (an
// AudioSnapshot, replaced as a whole) and tells of each start and stop; the host
// turns that into samples: SoftwareMixer for a real device (its MixInto is called
// from the device's audio thread), RecordingMixer for headless runs and tests.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace vl {

// One playing (or paused) source as the mixer sees it.
struct AudioVoice {
    uint64_t id = 0;          // the source, stable while it lives
    uint64_t generation = 0;  // changes at every Play() and seek: the mixer restarts from `position`
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // seconds into the clip when this generation began
    bool loop = false;
    bool paused = false;
    float pitch = 1;     // playback rate
    float gainLeft = 1;  // volume x distance attenuation x pan
    float gainRight = 1;
    float lowpassHz = 0;  // corner of a one-pole low-pass (a source through a wall); 0 = none
};

struct AudioSnapshot {
    double time = 0;  // audio clock (real seconds since the world started)
    std::vector<AudioVoice> voices;
};

// What a start or stop is about, for mixers that keep a log.
struct AudioPlayInfo {
    uint64_t id = 0;
    std::string sourcePath;
    std::string clipName;
    double time = 0;   // audio clock at the start
    float offset = 0;  // seconds into the clip where playing starts
    bool loop = false;
    float volume = 1;
};

class AudioMixerBackend {
public:
    virtual ~AudioMixerBackend() = default;
    // Frame thread. Replaces the previous snapshot.
    virtual void Submit(std::shared_ptr<const AudioSnapshot> snapshot) = 0;
    // Frame thread, at the moment a source starts or stops (a natural end is
    // reported with the exact time the clip ran out).
    virtual void OnPlay(const AudioPlayInfo& info) {}
    virtual void OnStop(uint64_t id, double time) {}
};

// Mixes the latest snapshot into stereo samples. Submit on the frame thread and
// MixInto on the audio thread may run at the same time: they share only the
// snapshot pointer, swapped under a short lock.
class SoftwareMixer : public AudioMixerBackend {
public:
    void Submit(std::shared_ptr<const AudioSnapshot> snapshot) override;
    // Overwrites `frames` interleaved stereo frames (left, right) at `sampleRate`.
    // Gains move smoothly across one call, so a volume or pan change never clicks.
    void MixInto(float* stereo, int frames, int sampleRate);

private:
    struct Cursor {
        uint64_t generation = 0;
        double position = 0;  // in clip samples
        float gainLeft = 0, gainRight = 0;
        float lowpass = 0;  // the filter's last output
        bool finished = false;
        bool seen = false;
    };
    std::mutex snapshotMutex_;
    std::shared_ptr<const AudioSnapshot> latest_;
    std::mutex mixMutex_;  // keeps two audio threads (a host's mistake) from sharing cursors
    std::unordered_map<uint64_t, Cursor> cursors_;
};

// One playback as the recording mixer saw it.
struct AudioRecord {
    std::string sourcePath;
    std::string clipName;
    double startTime = 0;
    double stopTime = -1;  // -1 while still playing
    float offset = 0;
    bool loop = false;
    float volume = 1;
    bool playing() const { return stopTime < 0; }
    double duration() const { return playing() ? -1 : stopTime - startTime; }
};

// Headless mixer: keeps a log of every playback and, when asked, the mixed output.
// Frame thread only.
class RecordingMixer : public AudioMixerBackend {
public:
    // captureRate > 0 also renders what plays (stereo, at that rate) for WriteWav.
    explicit RecordingMixer(int captureRate = 0) : captureRate_(captureRate) {}

    void Submit(std::shared_ptr<const AudioSnapshot> snapshot) override;
    void OnPlay(const AudioPlayInfo& info) override;
    void OnStop(uint64_t id, double time) override;

    const std::vector<AudioRecord>& records() const { return records_; }
    // The playbacks of one clip, in start order.
    std::vector<AudioRecord> Played(std::string_view clipName) const;
    const std::shared_ptr<const AudioSnapshot>& lastSnapshot() const { return last_; }
    void Clear() {
        records_.clear();
        open_.clear();
    }

    // Interleaved stereo at captureRate; empty unless capturing.
    const std::vector<float>& captured() const { return captured_; }
    // Writes the first `seconds` of the capture (all of it when negative) as a
    // 16-bit stereo WAV. False with an error line when there is nothing to write.
    bool WriteWav(const std::string& path, float seconds = -1) const;

private:
    int captureRate_;
    std::vector<AudioRecord> records_;
    std::unordered_map<uint64_t, size_t> open_;  // source id -> index of its running record
    std::shared_ptr<const AudioSnapshot> last_;
    SoftwareMixer renderer_;
    std::vector<float> captured_;
    double capturedUntil_ = -1;
};

}  // namespace vl
