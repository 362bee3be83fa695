// The player's sound controller, the effects source and the ambience loop.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioWorld.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackgroundSoundManager.h"
#include "game/audio/SoundController.h"
#include "tests/level/LevelFixture.h"

namespace vl {
namespace {

// Checks sound playback by driving a test world and reading back what reached a recording mixer.
// SetUp gives an AudioWorld the mixer as its backend, so a clip played through an AudioSource can
// be looked up there by name, counted and timed. Tests build their objects first and then call
// Step, because the components under test register themselves and find their sources at start, not
// on creation. The ambience tests then move time with StepSeconds and compare the start times with
// clip length plus gap.
class AudioTest : public test::WorldTest {
protected:
    std::shared_ptr<RecordingMixer> mixer = std::make_shared<RecordingMixer>();

    void SetUp() override { world.Install<AudioWorld>().SetBackend(mixer); }

    static std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) { return test::SilentClip(name, seconds); }
    // playOnAwake is off so that a record in the mixer comes from the component under test and not
    // from the source starting itself. The clip may be null, for tests that supply one later or
    // pass clips to PlayEffect.
    AudioSource* Source(SceneObject& o, std::shared_ptr<AudioClip> clip = nullptr) {
        return o.AddComponent<AudioSource>([&](AudioSource& s) {
            s.playOnAwake = false;
            s.clip = clip;
        });
    }
    std::vector<double> Starts(const std::string& clip) const {
        std::vector<double> out;
        for (const AudioRecord& r : mixer->Played(clip)) out.push_back(r.startTime);
        return out;
    }
};

TEST_F(AudioTest, TheSoundControllerTakesItsObjectsSourceAtStart) {
    SceneObject& player = Make("Player");
    AudioSource* source = Source(player);
    auto* sound = player.AddComponent<SoundController>();
    EXPECT_EQ(sound->audioSource(), nullptr);
    Step();
    EXPECT_EQ(sound->audioSource(), source);
}

TEST_F(AudioTest, TheFirstEffectsSourceToStartPlaysTheSearchSounds) {
    auto search = Clip("Search", 0.5f);
    SceneObject& a = Make("A");
    auto* first = a.AddComponent<AudioManager>([&](AudioManager& m) {
        m.effectsSource = Source(a);
        m.searchClip = search;
    });
    SceneObject& b = Make("B");
    // B has its own source and no search clip. If it replaced A as the instance, the play below
    // would not be recorded as "Search" from "/A".
    b.AddComponent<AudioManager>([&](AudioManager& m) { m.effectsSource = Source(b); });
    EXPECT_EQ(AudioManager::instance.get(), nullptr);  // registered at start, not creation
    Step();
    ASSERT_EQ(AudioManager::instance.get(), first);
    AudioManager::instance->PlayEffect(AudioManager::instance->searchClip);
    ASSERT_EQ(mixer->Played("Search").size(), 1u);
    EXPECT_EQ(mixer->Played("Search")[0].sourcePath, "/A");
}

TEST_F(AudioTest, AnEffectsSourceStartedAfterTheFirstIsGoneTakesOver) {
    SceneObject& a = Make("A");
    a.AddComponent<AudioManager>();
    Step();
    world.Destroy(a);
    Step();
    EXPECT_EQ(AudioManager::instance.get(), nullptr);
    auto* next = Make("B").AddComponent<AudioManager>();
    Step();
    EXPECT_EQ(AudioManager::instance.get(), next);
}

TEST_F(AudioTest, PlayingAnEffectKeepsTheLoopFlag) {
    SceneObject& a = Make("A");
    AudioSource* source = Source(a);
    source->loop = true;
    auto* manager = a.AddComponent<AudioManager>([&](AudioManager& m) { m.effectsSource = source; });
    Step();
    manager->PlayEffect(Clip("Result", 0.5f));
    ASSERT_EQ(mixer->Played("Result").size(), 1u);
    EXPECT_TRUE(mixer->Played("Result")[0].loop);
}

// One ambience schedule: start number n is expected at n * (clipSeconds + gap), with a negative
// gap counted as 0. A clip of 2 seconds with a gap of 0.5 starts at 2.5, 5.0 and 7.5.
struct AmbienceCase {
    float clipSeconds;
    float gap;
    std::vector<double> starts;  // seconds after start, within one frame
    // Has to end between the last expected start and the one after it, because the number of
    // starts is compared exactly: 3.5 lies between 3 and 4.
    double runFor;
};

class AmbienceTest : public AudioTest, public ::testing::WithParamInterface<AmbienceCase> {};

TEST_P(AmbienceTest, RepeatsAfterClipLengthPlusGap) {
    const AmbienceCase& c = GetParam();
    SceneObject& o = Make("Ambience");
    Source(o, Clip("Wind", c.clipSeconds));
    o.AddComponent<BackgroundSoundManager>([&](BackgroundSoundManager& b) { b.gap = c.gap; });
    Step();
    // Read after the Step that starts the component, so the expected times count from there. The
    // tolerance of 1.5 frames below covers starts that fall on a frame boundary.
    const double t0 = world.time().realtimeSinceStartup;
    StepSeconds(static_cast<float>(c.runFor));
    const auto starts = Starts("Wind");
    ASSERT_EQ(starts.size(), c.starts.size());
    for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i] - t0, c.starts[i], 1.5 * kFrame) << i;
    // A gap below 0 is taken as 0, said once.
    EXPECT_EQ(logs.Errors().size(), c.gap < 0 ? 1u : 0u) << ::testing::PrintToString(logs.Errors());
}

INSTANTIATE_TEST_SUITE_P(Gaps, AmbienceTest,
                         ::testing::Values(AmbienceCase{1.0f, 0.0f, {1, 2, 3}, 3.5},
                                           AmbienceCase{1.0f, 14.0f, {15}, 20},
                                           AmbienceCase{2.0f, 0.5f, {2.5, 5.0, 7.5}, 8},
                                           AmbienceCase{1.0f, -5.0f, {1, 2, 3}, 3.5}));

TEST_F(AudioTest, TheDefaultGapIsFourteenSeconds) { EXPECT_EQ(BackgroundSoundManager{}.gap, 14.0f); }

TEST_F(AudioTest, AmbienceWaitsInGameTime) {
    SceneObject& o = Make("Ambience");
    Source(o, Clip("Wind", 1));
    o.AddComponent<BackgroundSoundManager>([](BackgroundSoundManager& b) { b.gap = 0; });
    Step();
    world.time().timeScale = 0;
    // With a one-second clip and no gap, three seconds would bring three plays if the wait ignored
    // timeScale.
    StepSeconds(3);
    EXPECT_TRUE(mixer->Played("Wind").empty());
    world.time().timeScale = 1;
    StepSeconds(1.1f);
    EXPECT_EQ(mixer->Played("Wind").size(), 1u);
}

TEST_F(AudioTest, AmbienceStopsWithItsObjectAndResumesWhenItIsBack) {
    SceneObject& o = Make("Ambience");
    Source(o, Clip("Wind", 1));
    o.AddComponent<BackgroundSoundManager>([](BackgroundSoundManager& b) { b.gap = 0; });
    Step();
    o.SetActive(false);
    StepSeconds(2);
    EXPECT_TRUE(mixer->Played("Wind").empty());
    o.SetActive(true);
    // Plays at about 1, 2 and 3 seconds after the return make three, so the wait begins afresh and
    // nothing sounds at the moment of reactivation.
    StepSeconds(3.05f);
    EXPECT_EQ(mixer->Played("Wind").size(), 3u);
    // Disabling the component alone keeps the one loop running; enabling it starts no second.
    o.GetComponent<BackgroundSoundManager>()->SetEnabled(false);
    o.GetComponent<BackgroundSoundManager>()->SetEnabled(true);
    // Two more seconds raise the count from 3 to 5. A second loop beside the first would add four.
    StepSeconds(2.0f);
    EXPECT_EQ(mixer->Played("Wind").size(), 5u);
}

TEST_F(AudioTest, AmbienceWithoutAClipPlaysNothing) {
    SceneObject& o = Make("Ambience");
    AudioSource* source = Source(o);
    o.AddComponent<BackgroundSoundManager>([](BackgroundSoundManager& b) { b.gap = 0; });
    Step();
    StepSeconds(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(mixer->records().empty());
    // A clip given later is picked up by the next round.
    source->clip = Clip("Late", 0.5f);
    // A tenth of a second is enough although the new clip lasts 0.5, so a round without a clip
    // must not hold up the next one for long.
    StepSeconds(0.1f);
    EXPECT_EQ(mixer->Played("Late").size(), 1u);
}

}  // namespace
}  // namespace vl
