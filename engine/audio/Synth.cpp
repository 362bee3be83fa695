/*
 * Turns a recipe held as scene data into mono float samples, in two stages. Parser checks the
 * recipe against the options and builds a tree of Node, whose Body and Total give lengths in
 * seconds; ParseSynth then refuses a tree that runs too long. SynthPlan keeps the tree with its
 * options, so Renderer can walk it later without the scene data: Place applies delay, repeats and
 * gain, Body lays out children, and Tone adds samples into one shared buffer. The buffer must
 * start as zeros and be clamped last, because parts only ever add to it.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <mutex>

#include "engine/core/Math.h"
#include "engine/scene/Registry.h"

namespace vl {
namespace {

constexpr double kMaxSeconds = kMaxSynthSeconds;
constexpr double kTwoPi = 6.283185307179586;

enum class Wave { Sine,
                  Square,
                  Saw,
                  Triangle,
                  Noise,
                  Silence };
enum class Kind { Tone,
                  Mix,
                  Seq };

// One part of the parsed recipe. The defaults stand for keys the recipe leaves out: a negative
// `to` means no sweep target was given, a lowpass of 0 means no filter, and a depth of 0 in the
// second slot of tremolo or vibrato turns it off.
struct Node {
    Kind kind = Kind::Tone;
    Wave wave = Wave::Sine;
    double dur = 0, freq = 440, to = -1;
    bool expSweep = true;
    double gain = 1, delay = 0;
    int repeat = 1;
    double env[4] = {0.005, 0, 1, 0.005};
    double lowpass = 0;
    double tremolo[2] = {0, 0}, vibrato[2] = {0, 0};
    uint32_t seed = 1;
    std::vector<Node> children;

    // Length of one pass in seconds, without this node's own delay and repeats. Children lasting
    // 0.5 and 0.8 give 0.8 in a mix and 1.3 in a sequence.
    double Body() const {
        if (kind == Kind::Tone) return dur;
        double d = 0;
        for (const Node& c : children) d = kind == Kind::Mix ? std::max(d, c.Total()) : d + c.Total();
        return d;
    }
    // The delay counts once, before the first pass, not between repeats: delay 0.1, repeat 3 and a
    // body of 0.5 give 1.6 seconds. Place spaces the passes by the same rule, so the two must
    // change together.
    double Total() const { return delay + repeat * Body(); }
};

// Good for one recipe: counter_ numbers its tones from 1, and the options and error string are
// held by reference, so both must outlive the parser. After a failure the node tree may be half
// filled and is not to be used.
class Parser {
public:
    Parser(const SynthOptions& o, std::string& error) : opts_(o), error_(error) {}

    bool Parse(const SceneValue& v, const std::string& where, Node& out) {
        // A bare list is a sequence with no keys of its own, so its delay, gain and repeat keep
        // their defaults.
        if (v.IsArray()) return Group(v, where, Kind::Seq, out);
        if (!v.IsObject()) return Fail(where, "expected a part {\"wave\": ...} or a list of parts");
        const bool mix = v.Member("mix"), seq = v.Member("seq"), wave = v.Member("wave");
        if (int(mix) + int(seq) + int(wave) != 1)
            return Fail(where, "a part needs exactly one of \"wave\", \"mix\" or \"seq\"");
        for (const std::string& k : v.MemberNames()) {
            static const std::initializer_list<const char*> common = {"delay", "gain", "repeat", "mix", "seq"};
            static const std::initializer_list<const char*> tone = {"wave", "dur", "freq", "to", "sweep", "env",
                                                                    "lowpass", "tremolo", "vibrato", "seed"};
            bool known = std::any_of(common.begin(), common.end(), [&](const char* c) { return k == c; });
            // Tone keys are accepted only beside "wave", so "dur" on a group is an error rather
            // than being silently ignored, as is a misspelt key.
            if (wave) known = known || std::any_of(tone.begin(), tone.end(), [&](const char* c) { return k == c; });
            if (!known) return Fail(where, "unknown key \"" + k + "\"");
        }
        if (!Number(v, "delay", where, 0, kMaxSeconds, out.delay) || !Number(v, "gain", where, 0, 16, out.gain))
            return false;
        double repeat = 1;
        if (!Number(v, "repeat", where, 1, 10000, repeat)) return false;
        // Number has already limited the value to 1..10000, so the cast cannot overflow; a
        // fraction is cut off, and 2.7 plays twice.
        out.repeat = static_cast<int>(repeat);
        if (mix) return Group(*v.Member("mix"), where + ".mix", Kind::Mix, out);
        if (seq) return Group(*v.Member("seq"), where + ".seq", Kind::Seq, out);
        return Tone(v, where, out);
    }

private:
    bool Fail(const std::string& where, const std::string& what) {
        error_ = (where.empty() ? "" : where + ": ") + what;
        return false;
    }

    // Reads an optional number within [lo, hi] into out.
    bool Number(const SceneValue& v, const char* key, const std::string& where, double lo, double hi, double& out) {
        const SceneValue* m = v.Member(key);
        // A missing key succeeds and leaves `out` as it was, which is how the defaults in Node
        // survive parsing.
        if (!m) return true;
        if (!m->IsNumber() || !std::isfinite(m->AsNumber()))
            return Fail(where, std::string("\"") + key + "\" must be a number");
        double d = m->AsNumber();
        if (d < lo || d > hi)
            return Fail(where, std::string("\"") + key + "\" must be within " + TextFloat(lo, false) + ".." +
                                   TextFloat(hi, false));
        out = d;
        return true;
    }

    bool Numbers(const SceneValue& v, const char* key, const std::string& where, double* out, size_t count) {
        const SceneValue* m = v.Member(key);
        if (!m) return true;
        bool ok = m->IsArray() && m->Size() == count;
        for (size_t i = 0; ok && i < count; ++i) {
            ok = m->At(i).IsNumber() && std::isfinite(m->At(i).AsNumber()) && m->At(i).AsNumber() >= 0;
            if (ok) out[i] = m->At(i).AsNumber();
        }
        if (!ok) return Fail(where, std::string("\"") + key + "\" must be a list of " + std::to_string(count) +
                                        " numbers, none negative");
        return true;
    }

    bool Group(const SceneValue& v, const std::string& where, Kind kind, Node& out) {
        if (!v.IsArray() || v.Size() == 0) return Fail(where, "expected a non-empty list of parts");
        out.kind = kind;
        // All children are created before any is parsed, so the reference handed to Parse is not
        // invalidated by the list growing.
        out.children.resize(v.Size());
        for (size_t i = 0; i < v.Size(); ++i)
            if (!Parse(v.At(i), where + "[" + std::to_string(i) + "]", out.children[i])) return false;
        return true;
    }

    bool Tone(const SceneValue& v, const std::string& where, Node& out) {
        static const std::pair<const char*, Wave> waves[] = {{"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw}, {"triangle", Wave::Triangle}, {"noise", Wave::Noise}, {"silence", Wave::Silence}};
        const SceneValue& w = *v.Member("wave");
        const std::string name = w.IsString() ? w.AsString() : std::string();
        auto it = std::find_if(std::begin(waves), std::end(waves), [&](auto& p) { return name == p.first; });
        if (it == std::end(waves))
            return Fail(where, "unknown wave \"" + name + "\" (one of: sine, square, saw, triangle, noise, silence)");
        out.wave = it->second;
        if (!v.Member("dur")) return Fail(where, "a tone needs \"dur\" (seconds)");
        // No frequency may pass half the sample rate, the highest a sampled signal can carry:
        // 11025 Hz at 22050 samples per second. The same recipe can therefore be valid at one rate
        // and refused at a lower one.
        const double nyquist = opts_.sampleRate / 2.0;
        if (!Number(v, "dur", where, 1e-4, kMaxSeconds, out.dur) || !Number(v, "freq", where, 1, nyquist, out.freq) ||
            !Number(v, "to", where, 1, nyquist, out.to) || !Number(v, "lowpass", where, 1, nyquist, out.lowpass) ||
            !Numbers(v, "env", where, out.env, 4) || !Numbers(v, "tremolo", where, out.tremolo, 2) ||
            !Numbers(v, "vibrato", where, out.vibrato, 2))
            return false;
        // The third envelope value is a level, while the other three are seconds, so it alone
        // needs an upper bound here.
        if (out.env[2] > 1) return Fail(where, "the envelope's sustain level must be within 0..1");
        // With no target the sweep ends where it starts. Renderer::Tone divides by freq and takes
        // a power of to / freq, so both must be positive by then.
        if (out.to < 0) out.to = out.freq;
        if (const SceneValue* s = v.Member("sweep")) {
            if (!s->IsString() || (s->AsString() != "exp" && s->AsString() != "linear"))
                return Fail(where, "\"sweep\" must be \"exp\" or \"linear\"");
            out.expSweep = s->AsString() == "exp";
        }
        // The counter advances even when the tone names its own seed, so adding a seed to one tone
        // leaves the default noise of later tones unchanged.
        double seed = ++counter_;
        if (!Number(v, "seed", where, 0, 4294967295.0, seed)) return false;
        // The multiplication happens before the xor and wraps at 32 bits. It spreads neighbouring
        // seeds such as 1 and 2 far apart, and the options' seed then varies the whole recipe.
        out.seed = static_cast<uint32_t>(seed) * 2654435761u ^ opts_.seed;
        return true;
    }

    const SynthOptions& opts_;
    std::string& error_;
    int counter_ = 0;
};

struct Renderer {
    std::vector<float>& out;
    int rate;

    static uint32_t Next(uint32_t& s) {  // xorshift32
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }

    // A sine table with linear interpolation: within 3e-7 of std::sin, at a
    // fraction of its cost. Rendering every clip of a level at its first load
    // was most of that load, and sin and pow per sample were most of rendering.
    static constexpr int kTable = 4096;
    static const float* SineTable() {
        // A plain array: nothing to destroy at exit, where a background render may still run.
        static float table[kTable + 1];
        // Renders may run on several threads: the first caller fills the table and the others wait
        // until it is complete.
        static std::once_flag filled;
        std::call_once(filled, [] {
            for (int i = 0; i <= kTable; ++i) table[i] = static_cast<float>(std::sin(kTwoPi * i / kTable));
        });
        return table;
    }
    // sin(2 pi phase) for phase in [0, 1).
    static double Sine(double phase) {
        // Phase 0.25 gives position 1024, where the table holds 1. Phase must stay below 1: the
        // last interval, from entry 4095, reads the extra entry 4096, and nothing lies beyond
        // that. Wrap keeps the phases in range.
        const double at = phase * kTable;
        const int i = static_cast<int>(at);
        const float* t = SineTable();
        return t[i] + (at - i) * (t[i + 1] - t[i]);
    }
    static double Wrap(double phase) { return phase - std::floor(phase); }

    void Tone(const Node& n, size_t start, double gain) {
        // Zero when the part starts at or past the end, so the unsigned subtraction cannot wrap.
        // Parts near the end are cut to the room left.
        const size_t room = out.size() - std::min(start, out.size());
        const size_t count = std::min(static_cast<size_t>(std::lround(n.dur * rate)), room);
        // Silence writes nothing but still takes time, because Body on the node counts its
        // duration.
        if (n.wave == Wave::Silence || count == 0) return;
        // Xorshift would stay at zero for good, so a zero seed is replaced. The state starts
        // afresh on each call, so repeats of a noise part sound the same.
        uint32_t noise = n.seed ? n.seed : 0x9e3779b9u;
        double phase = 0, filtered = 0;
        // Smoothing factor of a one-pole low-pass filter. 1000 Hz at 22050 samples per second
        // gives about 0.25, so each sample moves a quarter of the way to the input; 1 passes the
        // input through.
        const double alpha = n.lowpass > 0 ? 1 - std::exp(-kTwoPi * n.lowpass / rate) : 1;
        const double dt = 1.0 / rate;
        // The frequency at sample i is freq * (to / freq)^(i / samples) for an
        // exponential sweep, a straight line for a linear one: stepped, not recomputed.
        const double samples = n.dur * rate;
        // From 440 to 880 over one second at 22050, each sample multiplies the frequency by
        // 2^(1/22050), which doubles it by the end.
        const double expStep = n.expSweep ? std::pow(n.to / n.freq, 1.0 / samples) : 1;
        const double linStep = n.expSweep ? 0 : (n.to - n.freq) / samples;
        double sweep = n.freq;
        const double vibratoStep = n.vibrato[0] * dt, tremoloStep = n.tremolo[0] * dt;
        double vibratoPhase = 0, tremoloPhase = 0;
        // Envelope: attack, decay to sustain, then the release ending at the part's end.
        const double a = n.env[0], d = n.env[1], sustain = n.env[2], r = n.env[3];
        const double releaseFrom = n.dur - r;
        for (size_t i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) * dt;
            // Vibrato bends this copy only; applied to `sweep` itself, the bends would pile up
            // from sample to sample.
            double f = sweep;
            sweep = n.expSweep ? sweep * expStep : sweep + linStep;
            if (n.vibrato[1] > 0) {
                // The depth is in semitones, twelve to a doubling: depth 1 swings the frequency
                // between about 0.944 and 1.059 times its value.
                f *= std::exp2(n.vibrato[1] * Sine(vibratoPhase) / 12);
                vibratoPhase = Wrap(vibratoPhase + vibratoStep);
            }
            double x = 0;
            switch (n.wave) {
                case Wave::Sine: x = Sine(phase); break;
                case Wave::Square: x = phase < 0.5 ? 1 : -1; break;
                case Wave::Saw: x = 2 * phase - 1; break;
                case Wave::Triangle: x = 1 - 4 * std::fabs(phase - 0.5); break;
                case Wave::Noise: x = Next(noise) / 2147483648.0 - 1; break;
                case Wave::Silence: break;
            }
            phase = Wrap(phase + f * dt);
            filtered += alpha * (x - filtered);
            // With env 0.1, 0.2, 0.5, 0.3 and a duration of 1, the level is 0.5 at 0.05 s, 0.75 at
            // 0.2 s and, in the release, 0.25 at 0.85 s. A zero attack or decay makes its
            // condition false, so it never divides by zero.
            double level = t < a ? t / a : (t < a + d ? 1 - (1 - sustain) * (t - a) / d : sustain);
            // The release scales whatever level the envelope has reached, so it may overlap the
            // attack or decay when the part is short.
            if (t > releaseFrom) level *= std::max(0.0, (n.dur - t) / r);
            double amp = gain * level;
            if (n.tremolo[1] > 0) {
                // Tremolo only lowers the volume: depth 0.5 moves it between 0.5 and 1 times the
                // level.
                amp *= 1 - n.tremolo[1] * (0.5 + 0.5 * Sine(tremoloPhase));
                tremoloPhase = Wrap(tremoloPhase + tremoloStep);
            }
            out[start + i] += static_cast<float>(filtered * amp);
        }
    }

    // Renders a node whose delay has already been applied.
    void Body(const Node& n, size_t start, double gain) {
        if (n.kind == Kind::Tone) return Tone(n, start, gain);
        double at = 0;
        for (const Node& c : n.children) {
            Place(c, start + static_cast<size_t>(std::lround(at * rate)), gain);
            // Only a sequence moves on, by the child's delay and repeats too; in a mix every child
            // starts from the same sample.
            if (n.kind == Kind::Seq) at += c.Total();
        }
    }

    void Place(const Node& n, size_t start, double gain) {
        const double body = n.Body();
        // Each pass is placed from the exact time, not from the previous rounded start, so
        // rounding does not build up over many repeats. Gains multiply down the tree: 0.5 inside
        // 0.5 plays at 0.25.
        for (int k = 0; k < n.repeat; ++k)
            Body(n, start + static_cast<size_t>(std::lround((n.delay + k * body) * rate)), gain * n.gain);
    }
};

}  // namespace

namespace {

bool ParseSynth(const SceneValue& recipe, const SynthOptions& options, Node& root, std::string& error) {
    Parser parser(options, error);
    if (!parser.Parse(recipe, "", root)) return false;
    // Repeats inside repeats multiply: the total may be far past any number a length can hold.
    const double total = root.Total();
    // Written as a negated comparison so that a NaN is refused too. This has to pass before
    // SynthFrames turns the length into a sample count.
    if (!(total <= kMaxSeconds)) {
        // Only a total below 1e9 is cast to an integer for the message, as converting a double
        // outside the integer's range is undefined.
        error = "the recipe is " + (total < 1e9 ? std::to_string(static_cast<long long>(total)) : TextFloat(total, false)) +
                " seconds long; at most " + std::to_string(static_cast<int>(kMaxSeconds)) + " are allowed";
        return false;
    }
    return true;
}

}  // namespace

// Owns the tree and a copy of the options. They belong together, since the frequencies were
// checked against this sample rate.
struct SynthPlan {
    Node root;
    SynthOptions options;
};

bool SynthLength(const SceneValue& recipe, const SynthOptions& options, double& seconds, std::string& error) {
    Node root;
    if (!ParseSynth(recipe, options, root, error)) return false;
    seconds = root.Total();
    return true;
}

std::shared_ptr<const SynthPlan> PrepareSynth(const SceneValue& recipe, const SynthOptions& options, std::string& error) {
    auto plan = std::make_shared<SynthPlan>();
    plan->options = options;
    if (!ParseSynth(recipe, options, plan->root, error)) return nullptr;
    return plan;
}

size_t SynthFrames(const SynthPlan& plan) {
    return static_cast<size_t>(std::lround(plan.root.Total() * plan.options.sampleRate));
}

void RenderSynth(const SynthPlan& plan, std::vector<float>& out) {
    // Parts whose rounded start lands past the end lose their last sample or two.
    out.assign(SynthFrames(plan), 0.0f);
    Renderer{out, plan.options.sampleRate}.Place(plan.root, 0, plan.options.gain);
    // Clamped only once everything is summed: two parts at 0.8 may pass through 1.6 and be brought
    // back below 1 by a third.
    for (float& s : out) s = Clamp(s, -1.0f, 1.0f);
}

bool RenderSynth(const SceneValue& recipe, const SynthOptions& options, std::vector<float>& out, std::string& error) {
    // On a failed parse the function returns before `out` is touched.
    auto plan = PrepareSynth(recipe, options, error);
    if (!plan) return false;
    RenderSynth(*plan, out);
    return true;
}

}  // namespace vl
