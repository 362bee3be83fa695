// Rewarded requests through the gateway and the real provider on the test network: the action
// runs once per reward, on the frame thread, however the SDK misbehaves, and never against an
// object or a scene that has gone.
#include <thread>

#include "game/services/AdsManager.h"
#include "tests/ads/AdsFixture.h"

namespace vl::test {
namespace {

class RewardTest : public AdsTest {
protected:
    AdProviderBackground* provider = nullptr;
    int actions = 0;
    int granted = 0;
    std::vector<std::thread::id> actionThreads;

    // A provider that has started and loaded, and the scene's gateway.
    void Start() {
        provider = &MakeProvider();
        AdsManager* manager = Make("AdsManager").AddComponent<AdsManager>();
        manager->onRewardGranted.AddListener([this] { ++granted; });
        Frames(1);
        Settle();
    }
    AdsManager::Action Count() {
        return [this] {
            ++actions;
            actionThreads.push_back(std::this_thread::get_id());
        };
    }
    // Watches whatever is showing to the end, then lets every late or queued event arrive.
    void WatchAndWait() {
        ASSERT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Rewarded);
        ASSERT_TRUE(network->WatchToEnd());
        network->WaitIdle();
        Frames(30);  // 3 s
        Settle();
    }
};

struct SdkCase {
    const char* name;
    ads::EventThread thread;
    bool rewardOnWorker;
    bool duplicate;
    double lateSeconds;
};

class MisbehavingSdkTest : public RewardTest, public ::testing::WithParamInterface<SdkCase> {
protected:
    void SetUp() override {
        RewardTest::SetUp();
        const SdkCase& c = GetParam();
        ads::TestAdSettings s = Instant();
        s.eventThread = c.thread;
        s.rewardOnWorkerThread = c.rewardOnWorker;
        s.duplicateReward = c.duplicate;
        s.lateRewardSeconds = c.lateSeconds;
        Install(s);
    }
};

TEST_P(MisbehavingSdkTest, OneShowingRunsTheActionOnceOnTheFrameThread) {
    Start();
    AdsManager::ShowRewarded(Count());
    WatchAndWait();
    EXPECT_EQ(actions, 1);
    EXPECT_EQ(granted, 1);
    for (const auto& id : actionThreads) EXPECT_EQ(id, std::this_thread::get_id());
    // The next request is served the same way.
    AdsManager::ShowRewarded(Count());
    WatchAndWait();
    EXPECT_EQ(actions, 2);
    EXPECT_EQ(granted, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MisbehavingSdkTest,
    ::testing::Values(SdkCase{"Caller", ads::EventThread::Caller, false, false, 0},
                      SdkCase{"Worker", ads::EventThread::Worker, false, false, 0},
                      SdkCase{"RewardOnWorker", ads::EventThread::Caller, true, false, 0},
                      SdkCase{"Twice", ads::EventThread::Caller, false, true, 0},
                      SdkCase{"TwiceOnWorker", ads::EventThread::Worker, false, true, 0},
                      SdkCase{"AfterClosed", ads::EventThread::Caller, false, false, 1.5},
                      SdkCase{"TwiceLateOnWorker", ads::EventThread::Caller, true, true, 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardTest, ARewardFromAnotherThreadWaitsForTheNextFrame) {
    ads::TestAdSettings s = Instant();
    s.rewardOnWorkerThread = true;
    Install(s);
    Start();
    AdsManager::ShowRewarded(Count());
    ASSERT_TRUE(network->WatchToEnd());
    network->WaitIdle();
    EXPECT_EQ(actions, 0);
    Frames(1);
    EXPECT_EQ(actions, 1);
}

TEST_F(RewardTest, AVideoClosedEarlyGrantsNothing) {
    Start();
    AdsManager::ShowRewarded(Count());
    ASSERT_TRUE(network->Close());
    Frames(30);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(granted, 0);
}

TEST_F(RewardTest, NoVideoLoadedShowsNothingAndTheActionNeverRuns) {
    network->FailAllLoads("offline");
    Start();
    AdsManager::ShowRewarded(Count());
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::None);
    Frames(30);
    EXPECT_EQ(actions, 0);
}

TEST_F(RewardTest, OnlyTheLatestRequestsActionCanRun) {
    Start();
    int first = 0;
    AdsManager::ShowRewarded([&] { ++first; });
    ASSERT_TRUE(network->Close());  // never rewarded
    Frames(6);                      // reloaded
    AdsManager::ShowRewarded(Count());
    WatchAndWait();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(actions, 1);
}

TEST_F(RewardTest, TwoRequestsBeforeAnyRewardRunOnlyTheSecondAction) {
    Start();
    int first = 0;
    AdsManager::ShowRewarded([&] { ++first; });
    AdsManager::ShowRewarded(Count());  // the video is already up: only the listeners change
    WatchAndWait();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(actions, 1);
}

TEST_F(RewardTest, WithoutAnActionTheRewardIsStillAnnounced) {
    Start();
    AdsManager::ShowRewarded({});
    WatchAndWait();
    EXPECT_EQ(granted, 1);
}

// A scene with no gateway gets a bare one, with no panels, that still grants.
TEST_F(RewardTest, ABareGatewayMadeOnDemandGrants) {
    MakeProvider();
    Frames(1);
    AdsManager::ShowRewarded(Count());
    ASSERT_TRUE(world.FindByPath("/(singleton) AdsManager"));
    WatchAndWait();
    EXPECT_EQ(actions, 1);
}

TEST_F(RewardTest, ARewardAfterTheRequestingObjectIsGoneDropsOnlyItsAction) {
    Start();
    SceneObject& requester = Make("LevelEntry");
    AdsManager::ShowRewarded(requester, Count());
    world.Destroy(requester);
    Frames(1);
    WatchAndWait();
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(granted, 1);
}

TEST_F(RewardTest, ARewardForALiveRequesterRuns) {
    Start();
    SceneObject& requester = Make("LevelEntry");
    AdsManager::ShowRewarded(requester, Count());
    WatchAndWait();
    EXPECT_EQ(actions, 1);
}

// The gateway lives with its scene; the provider does not. A reward that turns up after the scene
// changed must not reach the old scene's action.
class SceneChangeTest : public RewardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SceneChangeTest, ARewardAfterASceneChangeGrantsNothing) {
    ads::TestAdSettings s = Instant();
    s.rewardOnWorkerThread = GetParam();
    s.lateRewardSeconds = 1;
    Install(s);
    Start();
    AdsManager::ShowRewarded(Count());
    ASSERT_TRUE(network->WatchToEnd());
    world.LoadScene("Two");
    Frames(20);
    Settle();
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(granted, 0);
    EXPECT_FALSE(world.FindFirst<AdsManager>());
    // The next scene's requests work as usual.
    AdsManager::ShowRewarded(Count());
    WatchAndWait();
    EXPECT_EQ(actions, 1);
}

INSTANTIATE_TEST_SUITE_P(Threads, SceneChangeTest, ::testing::Values(false, true));

// A reward queued on the SDK's thread is dropped with the provider; nothing runs later.
TEST_F(RewardTest, ARewardQueuedWhenTheProviderGoesIsDropped) {
    ads::TestAdSettings s = Instant();
    s.rewardOnWorkerThread = true;
    Install(s);
    Start();
    AdsManager::ShowRewarded(Count());
    InNextFrame([&] {
        ASSERT_TRUE(network->WatchToEnd());
        network->WaitIdle();
        world.Destroy(provider->object());
    });
    Frames(10);
    EXPECT_EQ(actions, 0);
}

// Many showings with every event on the SDK's thread, the reward twice each time: the frame
// thread adds and removes listeners while the worker raises. Run under ThreadSanitizer too.
TEST_F(RewardTest, ManyShowingsOnTheSdkThreadGrantOncePerShowing) {
    ads::TestAdSettings s = Instant();
    s.eventThread = ads::EventThread::Worker;
    s.duplicateReward = true;
    Install(s);
    Start();
    constexpr int kShowings = 40;
    for (int i = 0; i < kShowings; ++i) {
        AdsManager::ShowRewarded(Count());
        ASSERT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Rewarded) << i;
        ASSERT_TRUE(network->WatchToEnd());
        Frames(6);  // the poll reloads the video while its events may still be in flight
        Settle();   // this showing's reward is in before the next request replaces the listeners
    }
    Settle();
    EXPECT_EQ(actions, kShowings);
    EXPECT_EQ(granted, kShowings);
}

}  // namespace
}  // namespace vl::test
