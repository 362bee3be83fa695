// The software mixer's output, the recording mixer's capture, and mixing from
// another thread while the frame thread starts and stops sources.
#include <atomic>
#include <cmath>
#include <thread>

#include "audio/AudioTestSupport.h"
#include "engine/audio/Wav.h"

namespace vl::test {
namespace {

constexpr int kRate = 1000;  // the test clips' rate: one sample per millisecond

AudioVoice Voice(uint64_t id, std::shared_ptr<const AudioClip> clip, float gain = 1) {
    AudioVoice v;
    v.id = id;
    v.generation = 1;
    v.clip = std::move(clip);
    v.gainLeft = v.gainRight = gain;
    return v;
}

std::vector<float> Mix(SoftwareMixer& m, int frames) {
    std::vector<float> out(2 * frames, -9.0f);
    m.MixInto(out.data(), frames, kRate);
    return out;
}

void SubmitVoices(SoftwareMixer& m, std::vector<AudioVoice> voices) {
    auto s = std::make_shared<AudioSnapshot>();
    s->voices = std::move(voices);
    m.Submit(s);
}

TEST(SoftwareMixerTest, NonLoopingVoiceSoundsForItsLengthThenFallsSilent) {
    SoftwareMixer m;
    SubmitVoices(m, {Voice(1, ConstantClip("C", 0.1f, 0.5f), 0.5f)});
    auto out = Mix(m, 150);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 99 + 1], 0.25f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
    EXPECT_FLOAT_EQ(Mix(m, 10)[0], 0.0f);
}

// A clip whose samples are still being rendered (a scene's, just after its load):
// silent, without reading them, until they are done, then it plays from its start.
TEST(SoftwareMixerTest, AClipStillRenderingStartsOnceReady) {
    SoftwareMixer m;
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kRate;
    clip->pending = std::make_shared<PendingSamples>();
    clip->pending->frames = 100;
    clip->samples.assign(100, ToClipSample(0.5f));  // written, not yet published as done
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    SubmitVoices(m, {Voice(1, clip)});
    EXPECT_FLOAT_EQ(Mix(m, 20)[10], 0.0f);
    clip->pending->done = true;
    auto out = Mix(m, 150);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
    EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
}

TEST(SoftwareMixerTest, LoopingVoiceWrapsAndPitchSpeedsItUp) {
    SoftwareMixer m;
    auto looped = Voice(1, ConstantClip("L", 0.1f));
    looped.loop = true;
    auto fast = Voice(2, ConstantClip("F", 0.1f, 0.25f));
    fast.pitch = 2;
    SubmitVoices(m, {looped, fast});
    auto out = Mix(m, 300);
    EXPECT_FLOAT_EQ(out[2 * 10], 0.75f);  // both
    EXPECT_FLOAT_EQ(out[2 * 60], 0.5f);   // the fast one is over after 50 ms
    EXPECT_FLOAT_EQ(out[2 * 299], 0.5f);  // the loop goes on
}

// A voice heard through a wall: the low-pass takes out a tone well above its corner
// and lets a steady level through.
TEST(SoftwareMixerTest, ALowPassCutsHighsAndKeepsLows) {
    auto buzz = std::make_shared<AudioClip>();
    buzz->name = "Buzz";
    buzz->sampleRate = kRate;
    for (int i = 0; i < kRate; ++i) buzz->samples.push_back(ToClipSample(i % 2 ? 0.5f : -0.5f));  // the highest tone there is
    auto level = [](const std::vector<float>& out) {
        double sum = 0;
        for (size_t i = 200; i < out.size(); ++i) sum += double(out[i]) * out[i];
        return std::sqrt(sum / double(out.size() - 200));
    };
    for (const float corner : {0.0f, 50.0f}) {
        SoftwareMixer m;
        auto v = Voice(1, buzz);
        v.lowpassHz = corner;
        SubmitVoices(m, {v});
        EXPECT_NEAR(level(Mix(m, 500)), corner > 0 ? 0.08 : 0.5, 0.04) << corner;
        SoftwareMixer steady;
        auto flat = Voice(2, ConstantClip("C", 1, 0.5f));
        flat.lowpassHz = corner;
        SubmitVoices(steady, {flat});
        EXPECT_NEAR(Mix(steady, 500)[2 * 400], 0.5f, 1e-3) << corner;
    }
}

TEST(SoftwareMixerTest, GainChangesRampAcrossOneCall) {
    SoftwareMixer m;
    auto v = Voice(1, ConstantClip("C", 10, 1.0f));
    SubmitVoices(m, {v});
    Mix(m, 10);
    v.gainLeft = 0;
    SubmitVoices(m, {v});
    auto out = Mix(m, 100);
    EXPECT_NEAR(out[2 * 49], 0.5f, 0.011f);  // half way down
    EXPECT_FLOAT_EQ(out[2 * 99], 0.0f);
    EXPECT_NEAR(out[2 * 99 + 1], 1.0f, 1 / kClipSampleScale);  // full scale, as 16 bits hold it
}

TEST(SoftwareMixerTest, NewGenerationRestartsFromItsPosition) {
    SoftwareMixer m;
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = kRate;
    for (int i = 0; i < 100; ++i) clip->samples.push_back(ToClipSample(i / 100.0f));
    auto v = Voice(1, clip);
    SubmitVoices(m, {v});
    Mix(m, 30);
    const float step = 1 / kClipSampleScale;  // what a clip's sample is rounded to
    EXPECT_NEAR(Mix(m, 1)[0], 0.30f, step);   // same generation: goes on
    v.generation = 2;
    v.position = 0.005;  // seconds: sample 5
    SubmitVoices(m, {v});
    EXPECT_NEAR(Mix(m, 1)[0], 0.05f, step);
    v.paused = true;
    SubmitVoices(m, {v});
    EXPECT_FLOAT_EQ(Mix(m, 5)[0], 0.0f);
}

TEST(SoftwareMixerTest, OutputIsClippedAndEmptySnapshotsAreSilent) {
    SoftwareMixer m;
    EXPECT_FLOAT_EQ(Mix(m, 4)[3], 0.0f);
    SubmitVoices(m, {Voice(1, ConstantClip("A", 1, 0.8f)), Voice(2, ConstantClip("B", 1, 0.8f))});
    EXPECT_FLOAT_EQ(Mix(m, 4)[0], 1.0f);
}

class CaptureTest : public AudioTest {
protected:
    void SetUp() override {
        mixer = std::make_shared<RecordingMixer>(8000);
        AudioTest::SetUp();
    }
};

TEST_F(CaptureTest, RendersWhatPlayedIntoAWav) {
    AudioSource* s = Source(Make("Ambience"), ClipFrom(R"({"synth": {"wave": "sine", "freq": 200, "dur": 0.5}})"));
    Step(1, 0.125f);
    s->Play();  // sounds from 0.125 s to 0.625 s
    Step(7, 0.125f);
    const std::vector<float>& c = mixer->captured();
    ASSERT_EQ(c.size(), 2u * 8000);  // one second, stereo
    EXPECT_EQ(Rms(c, 0, 2 * 1000), 0.0f);
    EXPECT_GT(Rms(c, 2 * 1200, 2 * 4800), 0.5f);
    EXPECT_EQ(Rms(c, 2 * 5000, c.size()), 0.0f);

    TempDir dir;
    ASSERT_TRUE(mixer->WriteWav(dir.File("out.wav"), 0.5f));
    WavData back;
    std::string error;
    ASSERT_TRUE(ReadWav(dir.File("out.wav"), back, error)) << error;
    EXPECT_EQ(back.channels, 2);
    EXPECT_EQ(back.sampleRate, 8000);
    EXPECT_EQ(back.samples.size(), 2u * 4000);
}

TEST(RecordingMixerTest, WriteWavWithoutCaptureIsAnError) {
    LogCapture logs;
    RecordingMixer m;
    EXPECT_FALSE(m.WriteWav("unused.wav"));
    EXPECT_TRUE(logs.HasError("RecordingMixer: nothing captured to write to unused.wav"));
}

TEST(RecordingMixerTest, PlayedListsOneClipsPlaybacks) {
    RecordingMixer m;
    m.OnPlay({1, "/A", "Step", 0.0, 0, false, 1});
    m.OnPlay({2, "/B", "Door", 0.1, 0, false, 1});
    m.OnPlay({1, "/A", "Step", 0.5, 0, false, 1});  // a restart ends the first
    auto steps = m.Played("Step");
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_DOUBLE_EQ(steps[0].stopTime, 0.5);
    EXPECT_TRUE(steps[1].playing());
    EXPECT_TRUE(m.Played("Door")[0].playing());
}

// The audio thread mixes without pause while the frame thread starts, stops and
// destroys sources; the sanitizers catch any unguarded sharing.
TEST_F(AudioTest, MixingFromAnotherThreadWhileSourcesComeAndGo) {
    auto device = std::make_shared<SoftwareMixer>();
    audio.SetBackend(device);
    std::atomic<bool> done{false};
    std::atomic<int> calls{0};
    std::thread audioThread([&] {
        std::vector<float> buffer(2 * 64);
        while (!done.load()) {
            device->MixInto(buffer.data(), 64, 22050);
            calls.fetch_add(1);
        }
    });
    auto clip = ClipFrom(R"({"synth": {"wave": "saw", "freq": 300, "dur": 0.05}})");
    std::vector<Ref<SceneObject>> made;
    for (int frame = 0; frame < 300; ++frame) {
        SceneObject& o = Make("S" + std::to_string(frame));
        AudioSource* s = Source(o, clip);
        s->loop = frame % 3 == 0;
        s->Play();
        made.emplace_back(&o);
        if (frame % 4 == 1 && made[frame - 1]) made[frame - 1]->GetComponent<AudioSource>()->Stop();
        if (frame % 5 == 2 && made[frame - 2]) world.Destroy(*made[frame - 2]);
        Step(1, 0.01f);
        if (frame % 10 == 0) std::this_thread::yield();  // let the audio thread in between frames
    }
    while (calls.load() < 50) std::this_thread::yield();
    done = true;
    audioThread.join();
    EXPECT_FALSE(audio.activeSources().empty());
}

}  // namespace
}  // namespace vl::test
