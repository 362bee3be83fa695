#pragma once
// A sound: mono samples at a sample rate. Scene data describes a clip either by a
// WAV file under content/ or by a synth recipe, so no binary sound needs to live
// in the repository:
//
//   "Scream":  {"synth": {"mix": [
//                 {"wave": "saw", "freq": 900, "to": 300, "dur": 1.2, "gain": 0.4, "env": [0.02, 0.3, 0.6, 0.4]},
//                 {"wave": "noise", "dur": 1.2, "lowpass": 3000, "gain": 0.3}]}}
//   "Door":    {"wav": "audio/door.wav"}
//
// The recipe language is in Synth.h. A clip's samples do not change once it is
// built: the mixer reads them from the audio thread.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vl {

class SceneValue;

// Samples still being rendered in the background (see MakeAudioClip).
struct PendingSamples {
    size_t frames = 0;  // what `samples` will hold
    std::atomic<bool> done{false};
    std::mutex mutex;
    std::condition_variable finished;
};

// Clips hold 16-bit samples, as a WAV file does: half the memory of floats, and the
// rounding (-96 dB) is far below anything a recipe or a speaker makes heard.
inline constexpr float kClipSampleScale = 32768.0f;  // -32768 is -1
// A sample of -1..1 as a clip holds it: rounded, clipped to the 16-bit range.
int16_t ToClipSample(float v);
std::vector<int16_t> ToClipSamples(const std::vector<float>& v);

struct AudioClip {
    std::string name;
    int sampleRate = 22050;                   // samples per second [Limit: > 0]
    std::vector<int16_t> samples;             // mono, see kClipSampleScale; complete once ready()
    std::shared_ptr<PendingSamples> pending;  // set while made in the background, never reset

    float At(size_t i) const { return static_cast<float>(samples[i]) / kClipSampleScale; }  // -1..1

    // Seconds; 0 for an empty clip (a WAV that could not be read). Known before
    // the samples are.
    float length() const {
        const size_t frames = pending ? pending->frames : samples.size();
        return sampleRate > 0 ? static_cast<float>(frames) / sampleRate : 0.0f;
    }
    // Whether `samples` may be read: always, except while a background render runs.
    bool ready() const { return !pending || pending->done.load(std::memory_order_acquire); }
    void WaitUntilReady() const;
};

// Builds a clip from its scene description. A recipe error fails the scene
// (false via nullptr and `error`); an unreadable WAV logs one error line and
// gives a clip of length 0, so a missing sound never stops the game.
// `assetName` names the clip when the description gives no "name". Synthesised
// clips are shared: the same recipe under the same name gives the same clip.
//
// `background`: a recipe is rendered on a worker thread after the call returns
// (where the build has threads); the clip's length is known at once and the
// mixers read its samples once ready(). Scenes make their clips this way, so that
// a load on a fresh install (nothing kept yet) does not wait for its sounds.
std::shared_ptr<AudioClip> MakeAudioClip(const SceneValue& description, std::string& error,
                                         const std::string& assetName = {}, bool background = false);

// A clip from a WAV file (16-bit PCM, stereo is folded to mono). Logs one error
// line naming the file and gives a clip of length 0 when the file is unusable.
std::shared_ptr<AudioClip> LoadWavClip(const std::string& path, std::string name);

// Where "wav" paths of scene data are looked up; defaults to the process's content folder
// (engine/platform/ContentDir.h).
void SetAudioContentRoot(std::string folder);
std::string AudioContentRoot();

}  // namespace vl
