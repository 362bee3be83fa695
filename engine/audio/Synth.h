#pragma once
// Synth recipes: sounds described as data and rendered when the scene loads.
//
// A recipe is a part, or a list of parts played one after another:
//   tone   {"wave": "sine" | "square" | "saw" | "triangle" | "noise" | "silence",
//           "dur": seconds, "freq": Hz (440), "to": Hz (sweep end, default freq),
//           "sweep": "exp" | "linear", "gain": 1, "env": [attack, decay, sustain, release],
//           "lowpass": Hz, "tremolo": [Hz, depth 0..1], "vibrato": [Hz, semitones], "seed": n}
//   group  {"mix": [parts]}   parts sound together
//          {"seq": [parts]}   parts follow each other
// Every part also takes "delay" (seconds of silence before it: from the start of a
// mix, after the previous part of a sequence), "gain" and "repeat" (times in a row).
// The envelope's attack and decay start at the part's start and its release ends
// at the part's end; without "env" a part fades in and out over 5 ms to avoid
// clicks. Noise is seeded, so a recipe always renders the same samples.
#include <memory>
#include <string>
#include <vector>

namespace vl {

class SceneValue;

// Limits that keep a small scene file from asking for gigabytes of samples.
inline constexpr int kMinSynthRate = 8000, kMaxSynthRate = 48000;  // samples per second
inline constexpr double kMaxSynthSeconds = 60;                     // one recipe, repeats included
inline constexpr double kMaxSynthSamplesPerScene = 16'000'000;     // every synthesised clip of a scene file

struct SynthOptions {
    int sampleRate = 22050;
    unsigned seed = 1;
    float gain = 1;
};

// Renders the recipe into mono samples clipped to -1..1. False with the place of
// the error ("[1].mix[0]: unknown wave \"sqare\"") when the recipe is not valid.
bool RenderSynth(const SceneValue& recipe, const SynthOptions& options, std::vector<float>& out, std::string& error);
// The recipe's length in seconds, without rendering it; false as RenderSynth would be.
bool SynthLength(const SceneValue& recipe, const SynthOptions& options, double& seconds, std::string& error);

// A recipe checked and ready to render, holding nothing of the scene data it was
// read from, so it can be rendered later and on another thread.
struct SynthPlan;
// nullptr, with the place of the error, when the recipe is not valid.
std::shared_ptr<const SynthPlan> PrepareSynth(const SceneValue& recipe, const SynthOptions& options, std::string& error);
// How many samples RenderSynth will give.
size_t SynthFrames(const SynthPlan& plan);
void RenderSynth(const SynthPlan& plan, std::vector<float>& out);

}  // namespace vl
