// Synth recipes: lengths, loudness, sweeps, envelopes, seeds, errors.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

#include "audio/AudioTestSupport.h"
#include "engine/audio/ClipCache.h"

namespace vl::test {
namespace {

// Counts sign changes between neighbours in [from, to), with zero taken as positive: -1, 0, 1, -1
// has two. `to` must not be past the end of the samples.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
}

// `name` becomes the last part of the test's name, so it must be unique in the suite and made of
// letters and digits.
struct LengthCase {
    const char* name;
    const char* json;
    float seconds;
};

class SynthLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(SynthLength, PartsAddUpAsWritten) {
    auto clip = ClipFrom(GetParam().json);
    ASSERT_TRUE(clip);
    // The length is a whole number of samples, so it may be off from the written seconds by up to
    // one sample period.
    EXPECT_NEAR(clip->length(), GetParam().seconds, 1.0f / clip->sampleRate);
}

// Sequences add up and mixes take the part that ends last. The mix ends at 0.5 + 1 = 1.5 s, the
// gap counts in 0.2 + 0.3 + 0.2 = 0.7 s, and the repeat covers the whole group, 3 * (0.1 + 0.1) =
// 0.6 s. An envelope's release lies inside \"dur\" and adds nothing: the first case is 1.5 + 0.3.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthLength,
    ::testing::Values(
        LengthCase{"ListIsASequence",
                   R"({"synth": [{"wave": "sine", "freq": 220, "to": 110, "dur": 1.5, "gain": 0.6, "env": [0.01, 0.2, 0.7, 0.5]},
                                 {"wave": "noise", "dur": 0.3}]})",
                   1.8f},
        LengthCase{"MixIsTheLongestPart", R"({"synth": {"mix": [{"wave": "sine", "dur": 1}, {"wave": "saw", "delay": 0.5, "dur": 1}]}})",
                   1.5f},
        LengthCase{"DelayInASequenceIsAGap", R"({"synth": [{"wave": "square", "dur": 0.2}, {"wave": "sine", "delay": 0.3, "dur": 0.2}]})",
                   0.7f},
        LengthCase{"Repeat", R"({"synth": {"repeat": 3, "seq": [{"wave": "triangle", "dur": 0.1}, {"wave": "silence", "dur": 0.1}]}})",
                   0.6f},
        LengthCase{"SampleRate", R"({"rate": 8000, "synth": {"wave": "sine", "dur": 0.25}})", 0.25f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SynthTest, TheGamesSoundsRenderAudibly) {
    std::ifstream in(std::string(VL_TESTS_DIR) + "/audio/data/Sounds.json");
    std::stringstream text;
    text << in.rdbuf();
    JsonValue doc;
    std::string error;
    ASSERT_TRUE(ParseJson(text.str(), doc, error)) << error;
    const std::pair<const char*, float> expected[] = {
        {"AmbienceDrone", 8.0f}, {"Scream", 1.4f}, {"PageRustle", 0.35f}, {"PickupChime", 0.47f}, {"MusicLoop", 4.0f}};
    // Comparing the counts first makes a sound added to the data file fail here until its length
    // is listed above.
    ASSERT_EQ(doc.MemberNames().size(), std::size(expected));
    for (const auto& [name, seconds] : expected) {
        const SceneValue* recipe = doc.Member(name);
        ASSERT_TRUE(recipe) << name;
        auto clip = MakeAudioClip(*recipe, error);
        ASSERT_TRUE(clip) << name << ": " << error;
        EXPECT_NEAR(clip->length(), seconds, 0.001f) << name;
        // A low bar that only tells a real sound from a silent or nearly silent render.
        EXPECT_GT(Rms(Floats(*clip)), 0.02f) << name;
    }
}

// The RMS of a sine is its amplitude over the square root of two: 0.5 / 1.414 is about 0.354. At
// 441 Hz one second holds whole cycles, so no partial cycle shifts the average.
TEST(SynthTest, SineHasTheLoudnessOfItsGain) {
    auto clip = ClipFrom(R"({"synth": {"wave": "sine", "freq": 441, "dur": 1, "gain": 0.5}})");
    EXPECT_NEAR(Rms(Floats(*clip)), 0.5f / std::sqrt(2.0f), 0.005f);
    auto silent = ClipFrom(R"({"synth": {"wave": "silence", "dur": 1}})");
    EXPECT_EQ(Rms(Floats(*silent)), 0.0f);
}

// The envelope holds full level from the first sample to the last, so no fade touches the windows
// being counted. The pitch is already falling within the first tenth, which is why 78 crossings
// are expected there and not the 80 of a steady 400 Hz.
TEST(SynthTest, SweepEndsAtItsTargetFrequency) {
    auto clip = ClipFrom(R"({"rate": 44100, "synth": {"wave": "sine", "freq": 400, "to": 100, "dur": 2, "env": [0, 0, 1, 0]}})");
    const size_t tenth = 4410, n = clip->samples.size();
    // Two zero crossings per cycle: about 80 in the first tenth of a second, 20 in the last.
    EXPECT_NEAR(ZeroCrossings(Floats(*clip), 0, tenth), 78, 4);
    EXPECT_NEAR(ZeroCrossings(Floats(*clip), n - tenth, n), 20, 2);
}

TEST(SynthTest, EnvelopeShapesTheLoudness) {
    auto clip = ClipFrom(R"({"synth": {"wave": "square", "dur": 2, "env": [0.5, 0.5, 0.25, 0.5]}})");
    const int r = clip->sampleRate;
    const std::vector<float> s = Floats(*clip);
    EXPECT_LT(Rms(s, 0, r / 20), 0.1f);                           // attack starts from silence
    EXPECT_NEAR(Rms(s, r * 12 / 10, r * 14 / 10), 0.25f, 0.01f);  // sustain level
    EXPECT_LT(Rms(s, s.size() - r / 20), 0.02f);                  // release ends in silence
}

TEST(SynthTest, NoiseIsSeeded) {
    const char* a = R"({"synth": {"wave": "noise", "dur": 0.2}})";
    EXPECT_EQ(ClipFrom(a)->samples, ClipFrom(a)->samples);
    EXPECT_NE(ClipFrom(a)->samples, ClipFrom(R"({"seed": 2, "synth": {"wave": "noise", "dur": 0.2}})")->samples);
    // Two noise parts of one recipe are not the same noise.
    auto two = ClipFrom(R"({"synth": [{"wave": "noise", "dur": 0.1, "env": [0, 0, 1, 0]}, {"wave": "noise", "dur": 0.1, "env": [0, 0, 1, 0]}]})");
    // Both parts have the same length and a flat envelope, so the halves line up sample for sample
    // and can differ only in their noise.
    const size_t half = two->samples.size() / 2;
    EXPECT_FALSE(std::equal(two->samples.begin(), two->samples.begin() + half, two->samples.begin() + half));
}

// A recipe renders once and its clip is shared; anything that changes the
// samples or the name makes another clip.
TEST(SynthTest, ClipsAreSharedByRecipeAndName) {
    // Comparing shared_ptrs tests that it is the same clip object, not merely equal samples. Each
    // entry in `others` changes one thing: name, frequency, gain, rate or, in the last, only the
    // way the recipe is written, as a list of one part.
    const char* tone = R"({"name": "Hum", "synth": {"wave": "sine", "freq": 220, "dur": 0.1}})";
    EXPECT_EQ(ClipFrom(tone), ClipFrom(tone));
    const std::shared_ptr<AudioClip> others[] = {
        ClipFrom(R"({"name": "Buzz", "synth": {"wave": "sine", "freq": 220, "dur": 0.1}})"),
        ClipFrom(R"({"name": "Hum", "synth": {"wave": "sine", "freq": 221, "dur": 0.1}})"),
        ClipFrom(R"({"name": "Hum", "gain": 0.5, "synth": {"wave": "sine", "freq": 220, "dur": 0.1}})"),
        ClipFrom(R"({"name": "Hum", "rate": 8000, "synth": {"wave": "sine", "freq": 220, "dur": 0.1}})"),
        ClipFrom(R"({"name": "Hum", "synth": [{"wave": "sine", "freq": 220, "dur": 0.1}]})"),
    };
    for (const auto& o : others) EXPECT_NE(o, ClipFrom(tone));
    // A clip without a name of its own takes the asset's, and keeps it when shared.
    JsonValue doc;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"synth": {"wave": "sine", "dur": 0.1}})", doc, error));
    // The third argument is the name to use when the JSON has none. It counts towards sharing just
    // as a written name does, so one document gives two clips here.
    auto a = MakeAudioClip(doc, error, "A");
    auto b = MakeAudioClip(doc, error, "B");
    ASSERT_TRUE(a && b) << error;
    EXPECT_EQ(a->name, "A");
    EXPECT_EQ(b->name, "B");
    EXPECT_EQ(a, MakeAudioClip(doc, error, "A"));
}

// Between runs: a second run (the memory cache cleared) reads the clip from the
// folder; a damaged file or one of another recipe is rendered again and replaced.
// Scenes have their clips rendered on a worker: the length is known at once, the
// samples come later and are those a render on the spot gives.
TEST(SynthTest, AClipRenderedInTheBackgroundIsTheSameClipLater) {
    JsonValue doc;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"synth": {"mix": [{"wave": "saw", "freq": 220, "to": 110, "dur": 1.5, "vibrato": [5, 1]},
                                                 {"wave": "noise", "dur": 1, "lowpass": 900, "tremolo": [3, 0.5]}]}})",
                          doc, error));
    // The last argument asks for the samples to be rendered in the background. The length is
    // checked before the wait, so it has to come from the recipe and not from finished samples.
    auto later = MakeAudioClip(doc, error, "Later", true);
    ASSERT_TRUE(later) << error;
    EXPECT_NEAR(later->length(), 1.5f, 1e-4f);
    // The samples may be read only after this returns; until then the worker may still be writing
    // them.
    later->WaitUntilReady();
    ASSERT_TRUE(later->ready());
    // Another name keeps this from being answered with the clip above, so the samples compared are
    // from a separate render on the spot.
    auto now = MakeAudioClip(doc, error, "Now");
    ASSERT_TRUE(now && now->ready());
    EXPECT_EQ(later->samples, now->samples);
    EXPECT_EQ(MakeAudioClip(doc, error, "Later"), later) << "shared with a later ask on the spot";
}

TEST(SynthTest, ClipsAreKeptBetweenRunsInTheirFolder) {
    namespace fs = std::filesystem;
    TempDir dir;
    // Set before the first ClipFrom, so that this render is the one that leaves a file in the
    // folder.
    SetAudioClipCacheDir(dir.Path().string());
    const char* recipe = R"({"name": "Kept", "synth": {"wave": "noise", "dur": 0.05, "seed": 3}})";
    // A copy of the samples, the reference for each later round, which stays valid whatever
    // happens to the clip once the cache is cleared.
    const std::vector<int16_t> rendered = ClipFrom(recipe)->samples;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir.Path())) files.push_back(e.path());
    // One recipe leaves exactly one file; the helpers below all work on files[0].
    ASSERT_EQ(files.size(), 1u);
    const auto damage = [&](const std::function<void(std::fstream&)>& how) {
        // Opening for both reading and writing keeps the existing bytes; writing alone would empty
        // the file first.
        std::fstream f(files[0], std::ios::in | std::ios::out | std::ios::binary);
        how(f);
    };
    // Each entry spoils the file in one way. The rounds can follow one another because each ends
    // with the file rewritten to its good state, which the byte comparison in the loop checks. The
    // last entry adds 2 bytes for each 16-bit sample, the size the file would have with 4-byte
    // samples.
    const std::function<void()> runs[] = {
        [&] { fs::resize_file(files[0], fs::file_size(files[0]) - 3); },                    // cut short
        [&] { damage([](std::fstream& f) { f.seekp(20); f.put('x'); }); },                                             // key overwritten
        [&] { fs::resize_file(files[0], fs::file_size(files[0]) + 2 * rendered.size()); },  // longer: float samples, as kept before
    };
    const auto bytes = [&] {
        std::ifstream in(files[0], std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Taken while the file is as first written, before the edits below.
    const std::string written = bytes();
    // The file is what the next run takes: a sample changed in it shows.
    damage([](std::fstream& f) {
        const int16_t quarter = ToClipSample(0.25f);
        // The samples stand at the end of the file, so its last two bytes are the clip's last
        // sample.
        f.seekp(-2, std::ios::end);
        f.write(reinterpret_cast<const char*>(&quarter), 2);
    });
    // Without this the clip would come from memory and the file would not be read at all. Size and
    // key still fit after the edit, so the file is taken and the changed sample shows up.
    ClearAudioClipCache();
    auto changed = ClipFrom(recipe);
    EXPECT_EQ(changed->At(changed->samples.size() - 1), 0.25f);
    // Puts the true last sample back, so the file equals `written` again before the loop starts.
    damage([&](std::fstream& f) {
        f.seekp(-2, std::ios::end);
        f.write(reinterpret_cast<const char*>(&rendered.back()), 2);
    });
    for (const auto& spoil : runs) {
        spoil();
        ClearAudioClipCache();
        auto clip = ClipFrom(recipe);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, "Kept");
        EXPECT_EQ(clip->samples, rendered);
        EXPECT_EQ(bytes(), written) << "a file not taken is written anew";
    }
    // The folder setting is shared by the whole process and would outlast `dir`, so it is changed
    // before the test ends.
    SetAudioClipCacheDir({});
}

// `error` is the complete message, compared word for word, including the path to the faulty part.
struct BadRecipe {
    const char* name;
    const char* json;
    const char* error;
};

class SynthErrors : public ::testing::TestWithParam<BadRecipe> {};

TEST_P(SynthErrors, NameThePlaceOfTheError) {
    std::string error;
    // Passing the string makes ClipFrom return null without failing the test, as a refusal is what
    // is wanted here.
    EXPECT_EQ(ClipFrom(GetParam().json, &error), nullptr);
    EXPECT_EQ(error, GetParam().error);
}

// Places are written as a path from the root with indexes from zero: synth[1].mix[0] is the first
// part of the mix that is the second item of the list. The frequency limit is half the rate, 8000
// / 2 = 4000. Lengths multiply through nested repeats: 20 * 60 = 1200 s, and four levels of 10000
// around 60 s give 6e17 s, so the length must be worked out and refused before anything is
// rendered.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthErrors,
    ::testing::Values(
        BadRecipe{"UnknownWave", R"({"synth": [{"wave": "sine", "dur": 1}, {"mix": [{"wave": "sqare", "dur": 1}]}]})",
                  "synth[1].mix[0]: unknown wave \"sqare\" (one of: sine, square, saw, triangle, noise, silence)"},
        BadRecipe{"MissingDuration", R"({"synth": {"wave": "sine"}})", "synth: a tone needs \"dur\" (seconds)"},
        BadRecipe{"MisspeltKey", R"({"synth": [{"wave": "sine", "dur": 1, "frq": 3}]})", "synth[0]: unknown key \"frq\""},
        BadRecipe{"NegativeGain", R"({"synth": {"wave": "sine", "dur": 1, "gain": -1}})",
                  "synth: \"gain\" must be within 0..16"},
        BadRecipe{"FrequencyAboveNyquist", R"({"rate": 8000, "synth": {"wave": "sine", "dur": 1, "freq": 5000}})",
                  "synth: \"freq\" must be within 1..4000"},
        BadRecipe{"ShortEnvelope", R"({"synth": {"wave": "sine", "dur": 1, "env": [0.1, 0.1]}})",
                  "synth: \"env\" must be a list of 4 numbers, none negative"},
        BadRecipe{"TwoKinds", R"({"synth": {"wave": "sine", "dur": 1, "mix": []}})",
                  "synth: a part needs exactly one of \"wave\", \"mix\" or \"seq\""},
        BadRecipe{"EmptyGroup", R"({"synth": {"seq": []}})", "synth.seq: expected a non-empty list of parts"},
        BadRecipe{"TooLong", R"({"synth": {"repeat": 20, "seq": [{"wave": "sine", "dur": 60}]}})",
                  "synth: the recipe is 1200 seconds long; at most 60 are allowed"},
        BadRecipe{"RepeatsInsideRepeats",
                  R"({"synth": {"repeat": 10000, "seq": [{"repeat": 10000, "seq": [{"repeat": 10000, "seq": [
                      {"repeat": 10000, "seq": [{"wave": "sine", "dur": 60}]}]}]}]}})",
                  "synth: the recipe is 6e+17 seconds long; at most 60 are allowed"},
        BadRecipe{"NeitherWavNorSynth", R"({"name": "X"})", "an audio clip needs exactly one of \"wav\" and \"synth\""},
        BadRecipe{"BadRate", R"({"rate": 100, "synth": {"wave": "sine", "dur": 1}})",
                  "rate: expected a sample rate from 8000 to 48000"},
        BadRecipe{"RateTooHigh", R"({"rate": 192000, "synth": {"wave": "sine", "dur": 1}})",
                  "rate: expected a sample rate from 8000 to 48000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vl::test
