// Distance attenuation, panning, the listener.
#include "audio/AudioTestSupport.h"
#include "engine/physics/Collider.h"

namespace vl::test {
namespace {

// One point on a rolloff curve, with minDistance 2 and maxDistance 10 fixed by the test. Linear at
// distance 6 is half way through that range, (10 - 6) / 8, hence a gain of 0.5.
struct DistanceCase {
    float distance;
    AudioRolloff rolloff;
    float gain;
};

class Attenuation : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(Attenuation, FallsOffWithDistance) {
    const DistanceCase& c = GetParam();
    EXPECT_NEAR(DistanceAttenuation(c.distance, 2, 10, c.rolloff), c.gain, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    MinTwoMaxTen, Attenuation,
    // Logarithmic: 2/d, bent down by 1 - t^4 (t: 0 at minDistance, 1 at maxDistance) to silence at the range.
    ::testing::Values(DistanceCase{0, AudioRolloff::Logarithmic, 1}, DistanceCase{2, AudioRolloff::Logarithmic, 1},
                      DistanceCase{4, AudioRolloff::Logarithmic, 0.5f * (1 - 0.25f * 0.25f * 0.25f * 0.25f)},
                      DistanceCase{8, AudioRolloff::Logarithmic, 0.25f * (1 - 0.75f * 0.75f * 0.75f * 0.75f)},
                      DistanceCase{10, AudioRolloff::Logarithmic, 0}, DistanceCase{40, AudioRolloff::Logarithmic, 0},
                      DistanceCase{1, AudioRolloff::Linear, 1}, DistanceCase{6, AudioRolloff::Linear, 0.5f},
                      DistanceCase{10, AudioRolloff::Linear, 0}, DistanceCase{40, AudioRolloff::Linear, 0}));

class ListenerTest : public AudioTest {
protected:
    SceneObject& ears = Make("Camera");
    SceneObject& thing = Make("Thing");
    AudioSource* source = nullptr;

    // The base SetUp goes first so that the mixer is the backend before the source exists. The
    // source does not play on awake: each test places its objects and then calls Play. With
    // minDistance 1 the logarithmic gain is close to 1/distance, which keeps the expected numbers
    // simple.
    void SetUp() override {
        AudioTest::SetUp();
        ears.AddComponent<AudioListener>();
        source = Source(thing, ConstantClip("Growl", 10));
        source->spatialBlend = 1;
        source->minDistance = 1;
        source->maxDistance = 100;
    }
    // Reads the gains from the last snapshot the mixer received, so a change made to the scene
    // shows only after a Step or a Play. A function returning a value cannot use ASSERT, hence the
    // separate guard against an empty voice list.
    StereoGain Heard() {
        const auto& voices = mixer->lastSnapshot()->voices;
        EXPECT_EQ(voices.size(), 1u);
        return voices.empty() ? StereoGain{} : StereoGain{voices[0].gainLeft, voices[0].gainRight};
    }
};

// At distance 4 the gain is 1/4; the bend towards maxDistance takes off only about 2e-7 (t is
// 3/99), within the tolerance. At distance 2, fully to one side, the near ear gets the whole 1/2
// and the far ear 0.4 of it, 0.2.
TEST_F(ListenerTest, ThreeDSourceIsQuieterFarAwayAndPannedToItsSide) {
    thing.transform().SetPosition({0, 0, 4});  // straight ahead
    source->Play();
    EXPECT_NEAR(Heard().left, 0.25f, 1e-6);
    EXPECT_NEAR(Heard().right, 0.25f, 1e-6);

    thing.transform().SetPosition({2, 0, 0});  // to the right: the left ear hears less
    Step();
    EXPECT_NEAR(Heard().right, 0.5f, 1e-6);
    EXPECT_NEAR(Heard().left, 0.2f, 1e-6);

    ears.transform().SetEulerAngles({0, 180, 0});  // turn round: now it is on the left
    Step();
    EXPECT_NEAR(Heard().left, 0.5f, 1e-6);
    EXPECT_NEAR(Heard().right, 0.2f, 1e-6);
}

// A collider between the ears and a 3D source muffles it; the source's own does not.
TEST_F(ListenerTest, AWallBetweenMufflesASource) {
    thing.transform().SetPosition({0, 0, 4});
    thing.AddComponent<BoxCollider>();
    source->Play();
    EXPECT_NEAR(Heard().left, 0.25f, 1e-6);
    EXPECT_EQ(mixer->lastSnapshot()->voices[0].lowpassHz, 0.0f);

    // The thin box stands at z = 2, across the straight line from the ears to the source at z = 4.
    SceneObject& wall = Make("Wall");
    wall.transform().SetPosition({0, 0, 2});
    wall.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {4, 4, 0.2f}; });
    Step();
    EXPECT_NEAR(Heard().left, 0.25f * kOccludedGain, 1e-6);
    EXPECT_EQ(mixer->lastSnapshot()->voices[0].lowpassHz, kOccludedCutoff);

    source->spatialBlend = 0;  // a 2D source is never behind anything
    Step();
    EXPECT_FLOAT_EQ(Heard().left, 1.0f);
    EXPECT_EQ(mixer->lastSnapshot()->voices[0].lowpassHz, 0.0f);
}

// Half of the gain is the flat 2D one and half the attenuated one: 0.5 + 0.5 * 0.25 = 0.625, times
// the volume 0.8 gives 0.5.
TEST_F(ListenerTest, SpatialBlendMixesTwoDAndThreeD) {
    thing.transform().SetPosition({0, 0, 4});
    source->spatialBlend = 0.5f;
    source->volume = 0.8f;
    source->Play();
    EXPECT_NEAR(Heard().left, 0.8f * (0.5f + 0.5f * 0.25f), 1e-6);
}

// At 50 units a 3D source would be down to about 0.02, so a gain of 1 shows that distance was left
// out altogether.
TEST_F(ListenerTest, TwoDSourcesIgnoreDistance) {
    thing.transform().SetPosition({0, 0, 50});
    source->spatialBlend = 0;
    source->Play();
    EXPECT_FLOAT_EQ(Heard().left, 1.0f);
    EXPECT_FLOAT_EQ(Heard().right, 1.0f);
}

// spatialBlend is still 1 from SetUp, so the full gain here comes from the lack of an active
// listener and not from the source's own settings.
TEST_F(ListenerTest, WithoutAListenerEverySourceIsHeardAsTwoD) {
    ears.GetComponent<AudioListener>()->SetEnabled(false);
    EXPECT_EQ(audio.listener(), nullptr);
    thing.transform().SetPosition({0, 0, 50});
    source->Play();
    EXPECT_FLOAT_EQ(Heard().left, 1.0f);
}

// Three steps give a repeated report the chance to show up; the whole error list is compared, so a
// second line would fail the test.
TEST_F(ListenerTest, SecondListenerIsReportedOnceAndTheFirstIsUsed) {
    Make("Other").AddComponent<AudioListener>();
    source->Play();
    Step(3);
    EXPECT_EQ(audio.listener(), ears.GetComponent<AudioListener>());
    EXPECT_EQ(logs.Errors(),
              (std::vector<std::string>{"More than one AudioListener is active; the one on /Camera is used"}));
}

}  // namespace
}  // namespace vl::test
