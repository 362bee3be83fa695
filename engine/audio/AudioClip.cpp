/*
 * Builds audio clips from scene descriptions, either by reading a WAV file or by rendering a synth
 * recipe. MakeAudioClip checks the description, then takes one of the two paths; both end in
 * 16-bit mono samples by way of ToClipSample. The recipe path goes through the clip cache first,
 * and on a miss either renders at once or hands the work over to the background. The content root
 * is state shared by the whole process and is consulted each time a WAV path is resolved.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/ClipCache.h"
#include "engine/audio/Synth.h"
#include "engine/audio/Wav.h"
#include "engine/platform/ContentDir.h"
#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"

namespace vl {
namespace {

// Empty: the process's content folder (engine/platform/ContentDir.h).
std::string& ContentRootSet() {
    static std::string root;
    return root;
}

std::string ContentRoot() { return ContentRootSet().empty() ? ContentDir() : ContentRootSet(); }

// A path inside the content folder: relative, and never climbing out of it.
bool IsContentPath(const std::string& path) {
    // Backslashes are refused outright, since the loop below splits on forward slashes only and
    // would miss a climb written with them.
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    size_t pos = 0;
    while (pos <= path.size()) {
        size_t next = path.find('/', pos);
        if (next == std::string::npos) next = path.size();
        // Compares whole path segments, so "audio/../x.wav" is refused while "audio/a..b.wav"
        // passes.
        if (path.compare(pos, next - pos, "..") == 0) return false;
        pos = next + 1;
    }
    return true;
}

// "audio/door.wav" gives "door". Without a slash, find_last_of returns npos and adding 1 wraps to
// 0, which keeps the whole string. ".wav" gives an empty stem, for which MakeAudioClip falls back
// to the asset name.
std::string FileStem(const std::string& path) {
    std::string base = path.substr(path.find_last_of('/') + 1);
    return base.substr(0, base.find_last_of('.'));
}

// Leaves rate untouched when the description has none, so the caller's default stands. The range
// is checked on the wide integer before it is narrowed to int.
bool ReadRate(const SceneValue& d, int& rate, std::string& error) {
    long long whole = 0;
    if (const SceneValue* r = d.Member("rate")) {
        if (!ReadInt(*r, whole, error) || whole < kMinSynthRate || whole > kMaxSynthRate) {
            error = "rate: expected a sample rate from " + std::to_string(kMinSynthRate) + " to " +
                    std::to_string(kMaxSynthRate);
            return false;
        }
        rate = static_cast<int>(whole);
    }
    return true;
}

// The samples a clip's recipe will be rendered into, counted before rendering; 0 for files and
// for descriptions that are wrong (making the clip then says what is wrong).
double SynthSamples(const SceneValue& d) {
    const SceneValue* synth = d.IsObject() ? d.Member("synth") : nullptr;
    SynthOptions options;
    std::string error;
    double seconds = 0;
    if (!synth || !ReadRate(d, options.sampleRate, error) || !SynthLength(*synth, options, seconds, error)) return 0;
    // A recipe of 2 seconds at a rate of 22050 counts as 44100 samples.
    return seconds * options.sampleRate;
}

}  // namespace

int16_t ToClipSample(float v) {
    // NaN would pass through the clamp, and converting it to an integer is undefined, so it
    // becomes silence here.
    if (std::isnan(v)) return 0;
    const float scaled = std::nearbyint(std::clamp(v, -1.0f, 1.0f) * kClipSampleScale);
    // The 16-bit range is lopsided: -1 maps to -32768, but +1 would scale to 32768, one too many,
    // and is held at 32767.
    return static_cast<int16_t>(std::min(scaled, kClipSampleScale - 1));
}

std::vector<int16_t> ToClipSamples(const std::vector<float>& v) {
    std::vector<int16_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i) out[i] = ToClipSample(v[i]);
    return out;
}

void SetAudioContentRoot(std::string folder) { ContentRootSet() = std::move(folder); }
std::string AudioContentRoot() { return ContentRoot(); }

// Returns a clip even on failure: it then has its name but no samples, so callers need no null
// check.
std::shared_ptr<AudioClip> LoadWavClip(const std::string& path, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    WavData wav;
    std::string error;
    if (!ReadWav(path, wav, error)) {
        log::Error("Audio clip \"" + clip->name + "\": cannot use " + path + ": " + error);
        return clip;
    }
    clip->sampleRate = wav.sampleRate;
    if (wav.channels == 1) {
        clip->samples = ToClipSamples(wav.samples);
    } else {
        // Samples come in left and right pairs, so the clip has half as many. Averaging keeps the
        // result in range: 0.8 and 0.2 give 0.5.
        clip->samples.resize(wav.samples.size() / 2);
        for (size_t i = 0; i < clip->samples.size(); ++i)
            clip->samples[i] = ToClipSample(0.5f * (wav.samples[2 * i] + wav.samples[2 * i + 1]));
    }
    return clip;
}

// Blocks until the background render reports done. The predicate is checked under the lock before
// sleeping and after each wake-up, so a render that finishes just after the ready() test is
// noticed and a spurious wake-up does no harm.
void AudioClip::WaitUntilReady() const {
    if (ready()) return;
    std::unique_lock lock(pending->mutex);
    pending->finished.wait(lock, [&] { return pending->done.load(std::memory_order_acquire); });
}

std::shared_ptr<AudioClip> MakeAudioClip(const SceneValue& d, std::string& error, const std::string& assetName,
                                         bool background) {
    if (!d.IsObject()) {
        error = "expected {\"wav\": path} or {\"synth\": recipe}";
        return nullptr;
    }
    for (const std::string& k : d.MemberNames()) {
        if (k != "name" && k != "wav" && k != "synth" && k != "rate" && k != "seed" && k != "gain") {
            error = "unknown key \"" + k + "\" (expected name, wav, synth, rate, seed, gain)";
            return nullptr;
        }
    }
    const SceneValue* wav = d.Member("wav");
    const SceneValue* synth = d.Member("synth");
    // Compares the two absences, so it catches both keys given as well as neither.
    if (!wav == !synth) {
        error = "an audio clip needs exactly one of \"wav\" and \"synth\"";
        return nullptr;
    }
    std::string name;
    if (const SceneValue* n = d.Member("name"); n && !ReadString(*n, name, error)) {
        error = "name: " + error;
        return nullptr;
    }
    if (wav) {
        std::string path;
        if (!ReadString(*wav, path, error) || !IsContentPath(path)) {
            error = "wav: expected a path inside content/, such as \"audio/door.wav\"";
            return nullptr;
        }
        if (name.empty()) name = FileStem(path);
        return LoadWavClip(ContentRoot() + "/" + path, name.empty() ? assetName : name);
    }
    SynthOptions options;
    long long whole = 0;
    double number = 0;
    if (!ReadRate(d, options.sampleRate, error)) return nullptr;
    if (const SceneValue* s = d.Member("seed")) {
        if (!ReadInt(*s, whole, error) || whole < 0) {
            error = "seed: expected a whole number, not negative";
            return nullptr;
        }
        options.seed = static_cast<unsigned>(whole);
    }
    if (const SceneValue* g = d.Member("gain")) {
        if (!ReadFloat(*g, number, error) || number < 0) {
            error = "gain: expected a number, not negative";
            return nullptr;
        }
        options.gain = static_cast<float>(number);
    }
    // The name must be final before the key is made: it is part of the key, so the same recipe
    // under two names gives two clips.
    if (name.empty()) name = assetName;
    // Clips never change once built, so one made from the same recipe before is as good.
    const std::string key = SynthClipKey(*synth, options, name);
    if (auto cached = FindCachedClip(key, name)) {
        // A scene may have asked for the same clip in the background just before.
        if (!background) cached->WaitUntilReady();
        return cached;
    }
    auto plan = PrepareSynth(*synth, options, error);
    if (!plan) {
        // Places inside the recipe read on from "synth": "synth[1].mix[0]: ...".
        error = "synth" + (error[0] == '[' || error[0] == '.' ? error : ": " + error);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = options.sampleRate;
    if (background) {
        // The clip is returned while its samples may still be missing; readers must go by ready()
        // or WaitUntilReady().
        StoreRenderingClip(key, clip, std::move(plan));
        return clip;
    }
    std::vector<float> rendered;
    RenderSynth(*plan, rendered);
    clip->samples = ToClipSamples(rendered);
    // Stored only after the samples are in place, so whoever finds this clip in the cache gets it
    // complete.
    StoreCachedClip(key, clip);
    return clip;
}

// Described with the asset's name going in, so the clip is named before the
// cache shares it.
void DescribeAudioClip(Registry& registry) {
    // Scene assets are built with background on. SynthSamples is registered beside the per-scene
    // sample limit, so a recipe's cost can be counted without rendering it.
    registry.AddAssetType({"AudioClip", std::type_index(typeid(AudioClip)), [](const SceneValue& v, const std::string& name, std::string& e) -> std::shared_ptr<void> {
                               return MakeAudioClip(v, e, name, true);
                           },
                           {SynthSamples, kMaxSynthSamplesPerScene, "synthesised samples"}});
}

}  // namespace vl
