/*
 * Turns a recipe written inline in a test into a clip, measures loudness from plain samples, and
 * gives fixtures an AudioWorld whose backend is a RecordingMixer. A test builds a clip with
 * ClipFrom or ConstantClip, attaches it to an object through Source, and then reads what reached
 * the mixer. The backend is handed over in SetUp, so a derived fixture that wants a differently
 * built mixer replaces the pointer before it calls this SetUp.
 */
#pragma once
// Clips from JSON text, loudness, and a world whose sounds go to a recording mixer.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioWorld.h"
#include "engine/scene/Json.h"
#include "support/Fixture.h"
#include "support/TempDir.h"

namespace vl::test {

// Without errorOut a refused recipe fails the test; with it the caller gets null and checks the
// message. Text that is not JSON fails the test either way.
inline std::shared_ptr<AudioClip> ClipFrom(std::string_view json, std::string* errorOut = nullptr) {
    JsonValue doc;
    std::string error;
    if (!ParseJson(json, doc, error)) {
        ADD_FAILURE() << "bad JSON in the test: " << error;
        return nullptr;
    }
    auto clip = MakeAudioClip(doc, error);
    if (errorOut) *errorOut = error;
    else if (!clip) ADD_FAILURE() << error;
    return clip;
}

// A clip's samples as -1..1.
inline std::vector<float> Floats(const AudioClip& clip) {
    std::vector<float> out(clip.samples.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = clip.At(i);
    return out;
}

inline float Rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    // An empty range counts as silent, which also keeps the division below from being by zero.
    if (from >= to) return 0;
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

// A clip of `seconds` holding one level: easy to follow through the mixer.
inline std::shared_ptr<AudioClip> ConstantClip(std::string name, float seconds, float level = 0.5f, int rate = 1000) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = rate;
    clip->samples.assign(static_cast<size_t>(std::lround(seconds * rate)), ToClipSample(level));
    return clip;
}

class AudioTest : public WorldTest {
protected:
    std::shared_ptr<RecordingMixer> mixer = std::make_shared<RecordingMixer>();
    AudioWorld& audio = world.Install<AudioWorld>();

    void SetUp() override { audio.SetBackend(mixer); }

    AudioSource* Source(SceneObject& o, std::shared_ptr<AudioClip> clip, bool playOnAwake = false) {
        return o.AddComponent<AudioSource>([&](AudioSource& s) {
            s.clip = std::move(clip);
            s.playOnAwake = playOnAwake;
        });
    }
};

}  // namespace vl::test
