// Leaving a level in single mode: everything its objects had going in the world's services
// (scheduled calls, sequences, crowd agents, colliders and bodies, playing sources) goes with
// them, what survives the load keeps going, and the level loads and plays again after.
#include <algorithm>
#include <memory>

#include "NavFixture.h"
#include "engine/audio/AudioWorld.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"

namespace vl::test {
namespace {

// Keeps a repeating call, a late call and a sequence pending, counting what runs.
struct Busy : Component {
    // Both pointers lead to counters owned by the fixture, so the test can still read them after
    // the component is gone. Counting must set them, because OnStart and OnDestroy dereference
    // them unchecked.
    int* runs = nullptr;
    int* destroys = nullptr;
    void OnStart() override {
        InvokeRepeating(
            "tick", [this] { ++*runs; }, 0, 0.1f);
        // Due one second in, while PlayLevel runs for half a second, so this call is still waiting
        // when the level is left.
        Invoke(
            "late", [this] { ++*runs; }, 1);
        StartSequence(Loop());
    }
    void OnDestroy() override { ++*destroys; }
    Sequence Loop() {
        while (true) {
            ++*runs;
            co_await WaitSeconds(0.1f);
        }
    }
};

std::shared_ptr<AudioClip> Hum() {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "Hum";
    clip->sampleRate = 1000;
    // 1000 samples at 1000 Hz make one second of sound. The test runs longer than that, so the
    // sources must loop to stay active.
    clip->samples.assign(1000, 0.1f);
    return clip;
}

class SceneUnload : public NavTest {
protected:
    std::shared_ptr<CodeScenes> scenes = std::make_shared<CodeScenes>();
    std::shared_ptr<RecordingMixer> mixer = std::make_shared<RecordingMixer>();
    std::shared_ptr<AudioClip> hum = Hum();
    int levelRuns = 0, levelDestroys = 0, keeperRuns = 0, keeperDestroys = 0;
    NavAgent* walker = nullptr;

    void SetUp() override {
        world.Install<AudioWorld>().SetBackend(mixer);
        scenes->scenes["Level"] = [this] {
            Ground();
            Surface();
            // Set again on each load of the level. Between the unload and the next load the
            // pointer is stale and must not be used.
            walker = &Agent("Walker", {-4, 0, 0});
            Sounding(walker->object());
            Counting(walker->object(), levelRuns, levelDestroys);
            // With the walker these three crates make four objects that both sound and count,
            // which is where the 4 and the 5 in the checks come from.
            for (int i = 0; i < 3; ++i) {
                SceneObject& crate = Box("Crate", {2, 1, 3.0f + 1.2f * i}, {1, 2, 1});
                crate.AddComponent<RigidBody>([](RigidBody& b) { b.isKinematic = true; });
                Counting(crate, levelRuns, levelDestroys);
                Sounding(crate);
            }
        };
        scenes->scenes["Menu"] = [this] { Ground(); };
        world.SetSceneLoader(scenes);
    }
    void Sounding(SceneObject& o) {
        o.AddComponent<AudioSource>([&](AudioSource& s) {
            s.clip = hum;
            s.loop = true;
            s.playOnAwake = true;
        });
    }
    static void Counting(SceneObject& o, int& runs, int& destroys) {
        o.AddComponent<Busy>([&](Busy& b) {
            b.runs = &runs;
            b.destroys = &destroys;
        });
    }
    // Runs along z at x = 2 and height 1 from z = -10 to z = 10, through the crates' centres at z
    // = 3, 4.2 and 5.4.
    bool CrateInTheWay() { return Physics::Raycast({2, 1, -10}, {0, 0, 1}, 20); }
    void PlayLevel() {
        ASSERT_TRUE(walker->SetDestination({4, 0, 0}));
        StepSeconds(0.5f);
        EXPECT_TRUE(walker->isOnNavMesh());
        EXPECT_TRUE(CrateInTheWay());
        EXPECT_GT(levelRuns, 0);
        EXPECT_EQ(world.Get<AudioWorld>().activeSources().size(), 5u);  // the keeper's and the level's
    }
};

TEST_F(SceneUnload, LeavesNothingOfTheLevelBehindAndTheLevelLoadsAgain) {
    SceneObject& keeper = Make("Keeper");
    // Marked before the first load, so the keeper has to survive that one as well as the two later
    // ones.
    world.DontDestroyOnLoad(keeper);
    Counting(keeper, keeperRuns, keeperDestroys);
    Sounding(keeper);
    ASSERT_TRUE(world.LoadSceneNow("Level"));
    PlayLevel();

    world.LoadScene("Menu");
    // LoadScene is given a step before its result is checked, unlike LoadSceneNow above, whose
    // level is used straight away.
    Step();
    EXPECT_EQ(levelDestroys, 4);
    EXPECT_FALSE(CrateInTheWay());
    AudioWorld& audio = world.Get<AudioWorld>();
    ASSERT_EQ(audio.activeSources().size(), 1u);
    EXPECT_EQ(&audio.activeSources()[0]->object(), &keeper);
    ASSERT_TRUE(mixer->lastSnapshot());
    EXPECT_EQ(mixer->lastSnapshot()->voices.size(), 1u);
    const auto hums = mixer->Played("Hum");
    // The keeper plays the same clip, so its record is in the list too. It is still playing and is
    // not counted, leaving the walker's and the three crates'.
    EXPECT_EQ(std::count_if(hums.begin(), hums.end(), [](const AudioRecord& r) { return !r.playing(); }), 4);
    // Nothing of the level runs any more, late calls included; the keeper's calls go on.
    const int runsLeft = levelRuns, keeperBefore = keeperRuns;
    // Long enough to pass the moment when the level's late call, with about half a second left at
    // the unload, would have run.
    StepSeconds(1.5f);
    EXPECT_EQ(levelRuns, runsLeft);
    EXPECT_GT(keeperRuns, keeperBefore);
    EXPECT_EQ(keeperDestroys, 0);

    world.LoadScene("Level");
    Step();
    PlayLevel();
    ASSERT_TRUE(RunUntil([&] { return !walker->hasPath(); }, 10));
    EXPECT_LT(Flat(walker->transform().position(), {4, 0, 0}), 0.1f);
    // The message is built just when the check fails, so front() is never called on an empty list.
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

}  // namespace
}  // namespace vl::test
