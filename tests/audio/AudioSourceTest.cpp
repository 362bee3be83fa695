// Sources: play, stop, loop, pause, real-time playback, what the recording mixer logs.
#include "audio/AudioTestSupport.h"

namespace vl::test {
namespace {

// An eighth of a second is exact in binary, so sums of steps have no rounding error and times can
// be compared with EXPECT_DOUBLE_EQ.
constexpr float kDt = 0.125f;

// In steps of kDt, the scream lasts four and the music eight.
class SourceTest : public AudioTest {
protected:
    SceneObject& player = Make("Player");
    std::shared_ptr<AudioClip> scream = ConstantClip("Scream", 0.5f);
    std::shared_ptr<AudioClip> music = ConstantClip("Music", 1.0f);
};

TEST_F(SourceTest, NonLoopingSourceStopsWhenItsClipRunsOut) {
    AudioSource* s = Source(player, scream);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Step(3, kDt);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.375f);
    // The fourth step reaches 0.5 s exactly, which already counts as the end. The position goes
    // back to 0, as after a stop, so a finished source cannot be told from its time().
    Step(1, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    ASSERT_EQ(mixer->records().size(), 1u);
    const AudioRecord& r = mixer->records()[0];
    EXPECT_EQ(r.sourcePath, "/Player");
    EXPECT_EQ(r.clipName, "Scream");
    EXPECT_DOUBLE_EQ(r.startTime, 0.0);
    EXPECT_DOUBLE_EQ(r.duration(), 0.5);
    EXPECT_FALSE(r.loop);
}

TEST_F(SourceTest, TheEndIsReportedAtTheMomentTheClipRanOut) {
    // 0.3 s is no multiple of the step. The clip ends at 0.125 + 0.3 = 0.425, inside the step from
    // 0.375 to 0.5, and the record must carry that moment and not the end of the frame.
    AudioSource* s = Source(player, ConstantClip("Short", 0.3f));
    Step(1, kDt);
    s->Play();  // at 0.125
    Step(4, kDt);
    ASSERT_EQ(mixer->records().size(), 1u);
    EXPECT_NEAR(mixer->records()[0].startTime, 0.125, 1e-9);
    EXPECT_NEAR(mixer->records()[0].stopTime, 0.425, 1e-6);
}

TEST_F(SourceTest, LoopingSourceWrapsAndPlaysOn) {
    AudioSource* s = Source(player, music);
    s->loop = true;
    s->Play();
    // 1.25 s into a 1 s clip is position 0.25. Wrapping opens no new record: the first one stays
    // open until Stop() closes it at the current time.
    Step(10, kDt);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    EXPECT_TRUE(mixer->records()[0].playing());
    EXPECT_TRUE(mixer->records()[0].loop);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(mixer->records()[0].stopTime, 1.25);
}

TEST_F(SourceTest, PlayRestartsAndAnotherClipTakesOver) {
    // The jump scare: scream once, then the music on the same source.
    AudioSource* s = Source(player, music);
    s->loop = true;
    s->Play();
    Step(2, kDt);
    s->clip = scream;
    s->loop = false;
    // Play() on a playing source closes the running record and opens another. Music therefore ends
    // at 0.25 s, and the scream runs from there for four steps, until 0.75 s.
    s->Play();
    Step(4, kDt);
    EXPECT_FALSE(s->isPlaying());
    s->clip = music;
    s->loop = true;
    s->Play();
    const auto& r = mixer->records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].clipName, "Music");
    EXPECT_DOUBLE_EQ(r[0].duration(), 0.25);
    EXPECT_EQ(r[1].clipName, "Scream");
    EXPECT_DOUBLE_EQ(r[1].startTime, 0.25);
    EXPECT_DOUBLE_EQ(r[1].duration(), 0.5);
    EXPECT_EQ(r[2].clipName, "Music");
    EXPECT_TRUE(r[2].playing());
}

TEST_F(SourceTest, AssigningAnotherClipStopsThePlayback) {
    AudioSource* s = Source(player, music);
    s->Play();
    // Without a call to Play(), the new clip does not start. The change is noticed in the next
    // step, so the stop is recorded at kDt and not at 0, when the clip was assigned.
    s->clip = scream;
    Step(1, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(mixer->records()[0].stopTime, kDt);
}

TEST_F(SourceTest, PlaybackFollowsRealTimeWhileTheGameIsPaused) {
    AudioSource* s = Source(player, music);
    // A time scale of 0 stops game time but not sound: four steps still move the position by 0.5
    // s.
    world.time().timeScale = 0;
    s->Play();
    Step(4, kDt);
    EXPECT_FLOAT_EQ(s->time(), 0.5f);
}

TEST_F(SourceTest, PitchChangesHowFastTheClipPlays) {
    AudioSource* s = Source(player, music);
    // Records count real seconds, not clip seconds: the 1 s clip at double speed lasts 0.5 s.
    s->pitch = 2;
    s->Play();
    Step(4, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_DOUBLE_EQ(mixer->records()[0].duration(), 0.5);
}

TEST_F(SourceTest, PauseHoldsThePosition) {
    AudioSource* s = Source(player, music);
    s->Play();
    Step(2, kDt);
    // A pause closes the record, and UnPause opens a second one that starts inside the clip. The
    // pause comes at 0.25 s and lasts four steps, so that record starts at 0.75 s with offset 0.25
    // and has 0.75 s left to play.
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->isPaused());
    Step(4, kDt);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    s->UnPause();
    Step(6, kDt);
    EXPECT_FALSE(s->isPlaying());  // 0.25 + 0.75 = the whole clip
    const auto& r = mixer->records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0].duration(), 0.25);
    EXPECT_FLOAT_EQ(r[1].offset, 0.25f);
    EXPECT_DOUBLE_EQ(r[1].startTime, 0.75);
    EXPECT_DOUBLE_EQ(r[1].duration(), 0.75);
}

TEST_F(SourceTest, PlayOnAwakeFollowsActivation) {
    // The last argument turns on play on awake, and the source is already playing before the first
    // step.
    AudioSource* s = Source(player, music, true);
    EXPECT_TRUE(s->isPlaying());
    Step(1, kDt);
    // Deactivation stops the source at once and forgets its position. Coming back starts from 0
    // under a new record, unlike UnPause.
    player.SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    Step(1, kDt);
    player.SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    ASSERT_EQ(mixer->records().size(), 2u);
    EXPECT_DOUBLE_EQ(mixer->records()[0].duration(), kDt);
}

TEST_F(SourceTest, PlayOnADisabledSourceIsIgnoredWithOneErrorLine) {
    AudioSource* s = Source(player, music);
    s->SetEnabled(false);
    // An ignored Play() leaves no trace in the mixer, and repeating it adds no second line to the
    // log.
    s->Play();
    s->Play();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(mixer->records().empty());
    EXPECT_EQ(logs.Errors(), (std::vector<std::string>{
                                 "AudioSource on /Player: Play() is ignored while the source is disabled or inactive"}));
}

TEST_F(SourceTest, PlayWithoutClipDoesNothing) {
    AudioSource* s = Source(player, nullptr);
    // Unlike playing a disabled source, having no clip is not an error, so the log stays empty.
    s->Play();
    Step(1, kDt);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(mixer->records().empty());
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(SourceTest, DestroyedSourceStops) {
    AudioSource* s = Source(player, music);
    s->Play();
    // Destroying the object closes the record too, with no Stop() from the caller. The stop is
    // dated to the end of the step that follows.
    world.Destroy(player);
    Step(1, kDt);
    EXPECT_TRUE(audio.activeSources().empty());
    EXPECT_DOUBLE_EQ(mixer->records()[0].stopTime, kDt);
}

// Several sources going in one destroy pass: each is heard to stop at the frame's end, and
// the mixer's picture of what plays has dropped them before the next frame starts.
TEST_F(SourceTest, SourcesDestroyedTogetherLeaveTheMixersPicture) {
    // The music on Player outlives the others and must be the one voice left, which shows that
    // only the destroyed sources are dropped.
    Source(player, music)->Play();
    std::vector<SceneObject*> gone;
    for (const char* name : {"A", "B", "C"}) {
        gone.push_back(&Make(name));
        Source(*gone.back(), scream)->Play();
    }
    Step(1, kDt);
    // The screams are a quarter of their way through, so only the destruction can end them, at the
    // end of this second step.
    for (SceneObject* o : gone) world.Destroy(*o);
    Step(1, kDt);
    ASSERT_TRUE(mixer->lastSnapshot());
    ASSERT_EQ(mixer->lastSnapshot()->voices.size(), 1u);
    EXPECT_EQ(mixer->lastSnapshot()->voices[0].clip, music);
    EXPECT_EQ(audio.activeSources().size(), 1u);
    // The mixer's records outlast the sources, so what a destroyed object played can still be
    // looked up by clip name.
    const std::vector<AudioRecord> screams = mixer->Played("Scream");
    ASSERT_EQ(screams.size(), 3u);
    for (const AudioRecord& r : screams) EXPECT_DOUBLE_EQ(r.stopTime, 2 * kDt);
}

TEST_F(SourceTest, SourcesWithoutAMixerKeepTheirState) {
    // The source keeps its own clock: without a backend its position still advances, and it still
    // stops when the 0.5 s clip runs out.
    audio.SetBackend(nullptr);
    AudioSource* s = Source(player, scream);
    s->Play();
    Step(2, kDt);
    EXPECT_FLOAT_EQ(s->time(), 0.25f);
    Step(2, kDt);
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace
}  // namespace vl::test
