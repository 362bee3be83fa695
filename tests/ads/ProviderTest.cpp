// The ad provider on the test network: start-up, identifier checks, the reload poll, showing,
// event republishing (and on which thread), teardown.
#include <thread>

#include "tests/ads/AdsFixture.h"

namespace vl::test {
namespace {

// Every republished event, by name, with the thread it reached its listener on.
struct EventLog {
    // Add extends names and threads together, so threads[i] is the thread on which names[i]
    // arrived. The failures list grows only with failed loads and has its own indices.
    std::vector<std::string> names;
    std::vector<std::thread::id> threads;
    std::vector<std::string> failures;  // messages of the failed-load events

    int Count(const std::string& name) const {
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // Has to be called from inside the listener, because it records the thread it is running on.
    void Add(const char* name) {
        names.emplace_back(name);
        threads.push_back(std::this_thread::get_id());
    }
};

// The listeners keep a reference to the log, so it must outlive the last event the provider
// republishes. The names are kept as bare pointers, which is fine for the string literals passed
// here.
void ListenToAll(AdProviderBackground& p, EventLog& log) {
    const auto plain = [&log](EventArgsEvent& e, const char* name) {
        e.AddListener([&log, name](const ads::Sender& sender, const ads::EventArgs&) {
            EXPECT_TRUE(sender);
            log.Add(name);
        });
    };
    // Failed loads carry their own argument type, so they need a second helper, which also keeps
    // the message.
    const auto failed = [&log](FailedToLoadEvent& e, const char* name) {
        e.AddListener([&log, name](const ads::Sender&, const ads::AdFailedToLoadEventArgs& args) {
            log.Add(name);
            log.failures.push_back(args.message);
        });
    };
    plain(p.OnBannerLoaded, "BannerLoaded");
    failed(p.OnBannerFailedToLoad, "BannerFailedToLoad");
    plain(p.OnBannerOpening, "BannerOpening");
    plain(p.OnBannerClosed, "BannerClosed");
    plain(p.OnBannerLeavingApplication, "BannerLeavingApplication");
    plain(p.OnInterstitialLoaded, "InterstitialLoaded");
    failed(p.OnInterstitialFailedToLoad, "InterstitialFailedToLoad");
    plain(p.OnInterstitialOpening, "InterstitialOpening");
    plain(p.OnInterstitialClosed, "InterstitialClosed");
    plain(p.OnInterstitialLeavingApplication, "InterstitialLeavingApplication");
    plain(p.OnRewardedVideoLoaded, "RewardedVideoLoaded");
    failed(p.OnRewardedVideoFailedToLoad, "RewardedVideoFailedToLoad");
    plain(p.OnRewardedVideoOpening, "RewardedVideoOpening");
    plain(p.OnRewardedVideoStarted, "RewardedVideoStarted");
    // The reward event has a signature of its own and is therefore wired by hand; the type checked
    // here is the one the test network hands out.
    p.OnRewardedVideoRewarded.AddListener([&log](const ads::Sender&, const ads::Reward& reward) {
        EXPECT_EQ(reward.type, "reward");
        log.Add("RewardedVideoRewarded");
    });
    plain(p.OnRewardedVideoClosed, "RewardedVideoClosed");
    plain(p.OnRewardedVideoLeavingApplication, "RewardedVideoLeavingApplication");
}

using ProviderTest = AdsTest;

TEST_F(ProviderTest, StartUpInitialisesThenRequestsBannerInterstitialAndVideo) {
    AdProviderBackground& provider = MakeProvider();
    Frames(1);
    const auto calls = network->Calls();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Initialize", "app"},
        {"CreateBanner", "banner"},
        {"LoadBanner", "banner"},
        {"CreateInterstitial", "inter"},
        {"LoadInterstitial", "inter"},
        {"LoadRewardedVideo", "rewarded"},
    };
    // An assertion rather than an expectation, because the loop below indexes calls by the size of
    // expected. Equal sizes also rule out extra calls.
    ASSERT_EQ(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].name, expected[i].first) << i;
        EXPECT_EQ(calls[i].argument, expected[i].second) << i;
        EXPECT_TRUE(calls[i].defaultRequest) << i;
    }
    EXPECT_TRUE(provider.bannerView);
    EXPECT_TRUE(provider.IsInterstitialLoaded());
    EXPECT_TRUE(provider.IsRewardedVideoLoaded());
    // The provider holds the network's own video object, not one made for it. Teardown relies on
    // this sharing: the video has to outlive the provider.
    EXPECT_EQ(provider.rewardedVideoAd, network->RewardedVideo());
    EXPECT_TRUE(network->BannerState().visible);
    EXPECT_EQ(network->BannerState().position, ads::AdPosition::Bottom);
    EXPECT_EQ(network->BannerState().size, ads::AdSize::SmartBanner);
    EXPECT_TRUE(logs.Errors().empty());
}

// A false flag means that the test clears that identifier. The errors are listed in the order in
// which start-up logs them.
struct IdentifierCase {
    const char* name;
    bool appId, interstitial, rewarded, banner;  // true: set
    std::vector<std::string> errors;
};

class IdentifierTest : public AdsTest, public ::testing::WithParamInterface<IdentifierCase> {};

// Clearing the identifiers after MakeProvider still works because the provider reads them in its
// first frame, not when it is added.
TEST_P(IdentifierTest, EachEmptyIdentifierLogsItsLineAndStartUpGoesOn) {
    const IdentifierCase& c = GetParam();
    AdProviderBackground& p = MakeProvider();
    if (!c.appId) p.appId.clear();
    if (!c.interstitial) p.adUnitIdInterstitial.clear();
    if (!c.rewarded) p.adUnitIdRewarded.clear();
    if (!c.banner) p.adUnitIdBanner.clear();
    Frames(1);
    // The whole list is compared, so an unexpected extra error fails the case as well.
    EXPECT_EQ(logs.Errors(), c.errors);
    EXPECT_EQ(CallCount("Initialize"), 1);
    EXPECT_EQ(CallCount("LoadRewardedVideo"), 1);
    // A load needs both the app identifier and its own unit identifier. In the case "AppId" both
    // ad units are set, yet neither ad loads.
    const bool interstitialLoads = c.appId && c.interstitial;
    const bool videoLoads = c.appId && c.rewarded;
    EXPECT_EQ(p.IsInterstitialLoaded(), interstitialLoads);
    EXPECT_EQ(p.IsRewardedVideoLoaded(), videoLoads);
    // What failed for lack of an identifier is asked for again at the first check, 0.5 s later.
    Frames(5);
    // One request means that start-up succeeded, two that the check had to repeat it. In
    // "RewardedAndBanner" the interstitial stays at 1 and the video reaches 2.
    EXPECT_EQ(CallCount("LoadInterstitial"), interstitialLoads ? 1 : 2);
    EXPECT_EQ(CallCount("LoadRewardedVideo"), videoLoads ? 1 : 2);
}

// The case name becomes part of the test name, so it must be unique and limited to letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdentifierTest,
    ::testing::Values(
        IdentifierCase{"AllSet", true, true, true, true, {}},
        IdentifierCase{"AllEmpty", false, false, false, false, {"appId is empty", "adUnitIdInterstitial is empty", "adUnitIdRewarded is empty", "adUnitIdBanner is empty"}},
        IdentifierCase{"AppId", false, true, true, true, {"appId is empty"}},
        IdentifierCase{"RewardedAndBanner", true, true, false, false, {"adUnitIdRewarded is empty", "adUnitIdBanner is empty"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The poll runs on real time: pausing the game does not stop it.
class ReloadPollTest : public AdsTest, public ::testing::WithParamInterface<float> {};

TEST_P(ReloadPollTest, EveryHalfSecondOfRealTimeWhatIsNotLoadedIsRequestedAgain) {
    // Has to come before the first frame, since with instant fills start-up would otherwise load
    // both ads and the poll would have nothing to do.
    network->FailAllLoads("offline");
    world.time().timeScale = GetParam();
    MakeProvider();
    Frames(5);  // 0.5 s: the first check comes half a second after start-up, in the next frame
    EXPECT_EQ(CallCount("LoadInterstitial"), 1);
    EXPECT_EQ(CallCount("LoadRewardedVideo"), 1);
    // Start-up falls in frame 1, so the checks fall in frames 6, 11, 16 and 21. Those four and the
    // start-up request make the five expected below.
    Frames(16);                                     // 2.1 s
    EXPECT_EQ(CallCount("CreateInterstitial"), 5);  // a new object for every request
    EXPECT_EQ(CallCount("LoadInterstitial"), 5);
    EXPECT_EQ(CallCount("LoadRewardedVideo"), 5);
    EXPECT_EQ(CallCount("LoadBanner"), 1);  // a banner that failed is not requested again
}

// A scale of 1 is normal play and 0 a paused game; the counts must be the same for both.
INSTANTIATE_TEST_SUITE_P(TimeScales, ReloadPollTest, ::testing::Values(1.0f, 0.0f));

TEST_F(ProviderTest, TheReloadPollResumesWhenTheProviderIsActiveAgain) {
    network->FailAllLoads("offline");
    AdProviderBackground& p = MakeProvider();
    Frames(1);
    p.object().SetActive(false);
    Frames(10);
    p.object().SetActive(true);
    // Taken after the provider is active again, so the difference covers just the 11 frames that
    // follow. They last 1.1 s, which has room for two half-second checks.
    const int before = CallCount("LoadRewardedVideo");
    Frames(11);
    EXPECT_EQ(CallCount("LoadRewardedVideo"), before + 2);
}

TEST_F(ProviderTest, LoadedAdsAreNotRequestedAgain) {
    MakeProvider();
    // Three seconds cover five checks after start-up, and none of them may ask for an ad that is
    // already loaded.
    Frames(30);
    EXPECT_EQ(CallCount("LoadInterstitial"), 1);
    EXPECT_EQ(CallCount("LoadRewardedVideo"), 1);
}

TEST_F(ProviderTest, AnInterstitialStillLoadingAtACheckIsReplaced) {
    ads::TestAdSettings s = Instant();
    // Longer than the half second between checks. Each replacement starts its load from the
    // beginning, so no interstitial here ever gets to finish.
    s.loadDelaySeconds = 0.7;
    Install(s);
    AdProviderBackground& p = MakeProvider();
    Frames(21);  // checks at 0.5, 1.0, 1.5 and 2.0 s after start-up, each before the 0.7 s load ends
    EXPECT_EQ(CallCount("CreateInterstitial"), 5);
    EXPECT_FALSE(p.IsInterstitialLoaded());
}

TEST_F(ProviderTest, ShowingWithNothingLoadedDoesNothing) {
    network->FailAllLoads("offline");
    AdProviderBackground& p = MakeProvider();
    // Start-up and its failed loads happen before the listeners are attached, so the log stays
    // empty unless the two show calls raise something.
    Frames(1);
    EventLog events;
    ListenToAll(p, events);
    p.ShowInterstitial();
    p.ShowRewardedVideo();
    EXPECT_EQ(CallCount("ShowInterstitial"), 0);
    EXPECT_EQ(CallCount("ShowRewardedVideo"), 0);
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::None);
    EXPECT_TRUE(events.names.empty());
}

// No frame has run, so the provider has neither initialised the SDK nor obtained any ads. The show
// and query calls must cope with that state.
TEST_F(ProviderTest, ShowingBeforeStartUpDoesNothing) {
    AdProviderBackground& p = MakeProvider();
    p.ShowInterstitial();
    p.ShowRewardedVideo();
    EXPECT_FALSE(p.IsInterstitialLoaded());
    EXPECT_FALSE(p.IsRewardedVideoLoaded());
    EXPECT_TRUE(network->Calls().empty());
}

TEST_F(ProviderTest, AShownAndClosedInterstitialIsReplacedAtTheNextCheck) {
    AdProviderBackground& p = MakeProvider();
    Frames(1);
    p.ShowInterstitial();
    EXPECT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Interstitial);
    Frames(10);  // a showing ad counts as loaded: nothing is requested under it
    EXPECT_EQ(CallCount("CreateInterstitial"), 1);
    ASSERT_TRUE(network->Close());
    // Checks come every five frames, so five frames in a row contain one wherever they begin. The
    // replacement fills at once and is loaded by the end.
    Frames(5);
    EXPECT_EQ(CallCount("CreateInterstitial"), 2);
    EXPECT_TRUE(p.IsInterstitialLoaded());
}

TEST_F(ProviderTest, EverySdkEventIsRepublished) {
    ads::TestAdSettings s = Instant();
    s.loadDelaySeconds = 0.2;  // loads finish after the handlers are attached
    Install(s);
    AdProviderBackground& p = MakeProvider();
    EventLog events;
    ListenToAll(p, events);
    // Frame 1 runs start-up and the next two move the clock by 0.2 s, which completes the loads.
    // The first reload check is not due until frame 6.
    Frames(3);
    ASSERT_TRUE(network->Tap());  // the banner
    // From here the tap goes to the overlay instead of the banner. On the banner one tap produced
    // opening, leaving and closed; on a full-screen ad it adds only the leaving event.
    p.ShowInterstitial();
    ASSERT_TRUE(network->Tap());
    ASSERT_TRUE(network->Close());
    p.ShowRewardedVideo();
    ASSERT_TRUE(network->Tap());
    ASSERT_TRUE(network->WatchToEnd());
    const std::vector<std::string> expected = {
        "BannerLoaded",
        "InterstitialLoaded",
        "RewardedVideoLoaded",
        "BannerOpening",
        "BannerLeavingApplication",
        "BannerClosed",
        "InterstitialOpening",
        "InterstitialLeavingApplication",
        "InterstitialClosed",
        "RewardedVideoOpening",
        "RewardedVideoStarted",
        "RewardedVideoLeavingApplication",
        "RewardedVideoRewarded",
        "RewardedVideoClosed",
    };
    // No frame runs after the last action: events raised on the caller's thread are republished
    // immediately, unlike those of the SDK's worker.
    EXPECT_EQ(events.names, expected);
}

TEST_F(ProviderTest, LoadFailuresAreRepublishedWithTheSdkMessage) {
    ads::TestAdSettings s = Instant();
    s.loadDelaySeconds = 0.2;
    Install(s);
    // Must follow Install, which replaces the network; set earlier, the failure would apply to the
    // old one.
    network->FailAllLoads("offline");
    AdProviderBackground& p = MakeProvider();
    EventLog events;
    ListenToAll(p, events);
    // Stops well before the first reload check in frame 6, which would add a second round of
    // failures.
    Frames(3);
    EXPECT_EQ(events.names,
              (std::vector<std::string>{"BannerFailedToLoad", "InterstitialFailedToLoad", "RewardedVideoFailedToLoad"}));
    EXPECT_EQ(events.failures, (std::vector<std::string>{"offline", "offline", "offline"}));
}

TEST_F(ProviderTest, InterstitialsMadeByTheReloadPollAreNotRepublished) {
    ads::TestAdSettings s = Instant();
    s.loadDelaySeconds = 0.2;
    Install(s);
    AdProviderBackground& p = MakeProvider();
    EventLog events;
    ListenToAll(p, events);
    Frames(3);
    p.ShowInterstitial();
    ASSERT_TRUE(network->Close());
    // The check in frame 6 makes the second interstitial, its 0.2 s load ends by frame 8, and the
    // check in frame 11 finds it loaded and leaves it alone.
    Frames(10);
    // These assertions make sure that a second interstitial really loaded and was shown. Without
    // them the counts of one below would also hold if nothing had happened.
    ASSERT_EQ(CallCount("CreateInterstitial"), 2);
    ASSERT_TRUE(p.IsInterstitialLoaded());
    p.ShowInterstitial();
    ASSERT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Interstitial);
    EXPECT_EQ(events.Count("InterstitialLoaded"), 1);
    EXPECT_EQ(events.Count("InterstitialOpening"), 1);
}

// Events the SDK raises on its own thread wait for the frame thread.
TEST_F(ProviderTest, EventsFromTheSdkThreadReachListenersOnTheFrameThreadInAFrame) {
    ads::TestAdSettings s = Instant();
    s.eventThread = ads::EventThread::Worker;
    s.loadDelaySeconds = 0.2;
    Install(s);
    AdProviderBackground& p = MakeProvider();
    EventLog events;
    ListenToAll(p, events);
    Frames(3);
    // Waits for the worker to hand over the load events and republishes them, so that they cannot
    // mix with the video's events later on.
    Settle();
    p.ShowRewardedVideo();
    ASSERT_TRUE(network->WatchToEnd());
    network->WaitIdle();
    EXPECT_EQ(events.Count("RewardedVideoRewarded"), 0);  // handed over, not yet republished
    Frames(1);
    EXPECT_EQ(events.Count("RewardedVideoRewarded"), 1);
    // Three loaded events, then opening, started, rewarded and closed for the video.
    EXPECT_EQ(events.names.size(), 7u);
    for (const auto& id : events.threads) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(ProviderTest, SurvivesSceneLoads) {
    AdProviderBackground& p = MakeProvider();
    const Ref<AdProviderBackground> provider(&p);
    // The counterpart to the provider: an ordinary object that must be gone, which proves that the
    // scene load really cleared the world.
    const Ref<SceneObject> other(&Make("SceneObject"));
    Frames(1);
    world.LoadScene("Two");
    Frames(2);
    EXPECT_FALSE(other);
    EXPECT_TRUE(provider);
    // The provider carried over into the new scene does not run its start-up again.
    EXPECT_EQ(CallCount("Initialize"), 1);
}

TEST_F(ProviderTest, TheBannerIsOnUnlessTheSceneTurnsItOff) {
    // Built without MakeProvider, which assigns showBanner every time. Here the field keeps its
    // default, and that default is what is being tested.
    Make("Ads").AddComponent<AdProviderBackground>([](AdProviderBackground& p) {
        p.appId = "app";
        p.adUnitIdInterstitial = "inter";
        p.adUnitIdRewarded = "rewarded";
        p.adUnitIdBanner = "banner";
    });
    Frames(1);
    EXPECT_EQ(CallCount("CreateBanner"), 1);
}

// The destroyed list holds the expected destroy calls in order; without a banner only the
// interstitial's remains.
struct TeardownCase {
    bool showBanner;
    std::vector<std::string> destroyed;
};

class TeardownTest : public AdsTest, public ::testing::WithParamInterface<TeardownCase> {};

TEST_P(TeardownTest, DestroysBannerThenInterstitialAndLeavesTheVideo) {
    AdProviderBackground& p = MakeProvider(GetParam().showBanner);
    Frames(1);
    EXPECT_EQ(CallCount("CreateBanner"), GetParam().showBanner ? 1 : 0);
    world.Destroy(p.object());
    Frames(1);
    std::vector<std::string> destroyed;
    // Keeps the calls whose name starts with "Destroy": rfind from position 0 can match only at
    // the beginning. Comparing the full list also shows that the video was not destroyed.
    for (const std::string& name : CallNames())
        if (name.rfind("Destroy", 0) == 0) destroyed.push_back(name);
    EXPECT_EQ(destroyed, GetParam().destroyed);
    EXPECT_FALSE(network->BannerState().visible);
    // The video keeps working for whoever comes next.
    EXPECT_TRUE(network->RewardedVideo()->IsLoaded());
}

INSTANTIATE_TEST_SUITE_P(Cases, TeardownTest,
                         ::testing::Values(TeardownCase{true, {"DestroyBanner", "DestroyInterstitial"}},
                                           TeardownCase{false, {"DestroyInterstitial"}}));

// A reward the SDK hands over while the provider is being destroyed, and whatever it raises for the
// shared video afterwards, goes nowhere.
TEST_F(ProviderTest, EventsAfterTeardownAreDropped) {
    ads::TestAdSettings s = Instant();
    // Events from the worker are queued in the provider until a frame republishes them, and that
    // gap is what this test needs.
    s.eventThread = ads::EventThread::Worker;
    Install(s);
    AdProviderBackground& p = MakeProvider();
    int rewards = 0;
    p.OnRewardedVideoRewarded.AddListener([&](const ads::Sender&, const ads::Reward&) { ++rewards; });
    Frames(1);
    p.ShowRewardedVideo();
    // Frame steps run after the queue was emptied for this frame and before destroyed objects go.
    // The reward therefore lands in a queue that is not emptied again before the provider is gone.
    InNextFrame([&] {
        ASSERT_TRUE(network->WatchToEnd());
        network->WaitIdle();  // queued in the provider, which goes at the end of this frame
        world.Destroy(p.object());
    });
    Frames(3);
    EXPECT_EQ(rewards, 0);
    // Loads and plays the shared video directly, with no provider around. The second reward must
    // not reach the old listener either.
    network->RewardedVideo()->Load({}, "rewarded");
    Settle();
    network->RewardedVideo()->Show();
    ASSERT_TRUE(network->WatchToEnd());
    Settle();
    EXPECT_EQ(rewards, 0);
}

// With no SDK installed the game still runs offline: the default network fills at once.
TEST_F(ProviderTest, WithNoSdkInstalledTheDefaultNetworkFillsAtOnce) {
    AdsServices::Reset();
    // The fixture's pointer is dropped along with the installed network, so CallCount and the
    // other helpers that read it cannot be used here. The checks go through
    // AdsServices::TestNetwork() instead.
    network.reset();
    AdProviderBackground& p = MakeProvider();
    Frames(1);
    EXPECT_TRUE(p.IsInterstitialLoaded());
    EXPECT_TRUE(p.IsRewardedVideoLoaded());
    ASSERT_TRUE(AdsServices::TestNetwork());
    EXPECT_EQ(AdsServices::TestNetwork()->Calls().front().name, "Initialize");
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(ProviderTest, TickMovesOnlyATestNetworksClock) {
    AdsServices::Tick(0.25);
    AdsServices::Tick(-1);  // ignored
    EXPECT_DOUBLE_EQ(network->Now(), 0.25);
    // An SDK that is no test network and whose factories all return null. It serves both the clock
    // check and the provider that has to run without ad objects.
    struct OtherSdk : ads::AdsSdk {
        void Initialize(const std::string&) override {}
        std::shared_ptr<ads::BannerView> CreateBanner(const std::string&, ads::AdSize, ads::AdPosition) override {
            return nullptr;
        }
        std::shared_ptr<ads::InterstitialAd> CreateInterstitial(const std::string&) override { return nullptr; }
        std::shared_ptr<ads::RewardedVideoAd> RewardedVideo() override { return nullptr; }
    };
    AdsServices::InstallAds(std::make_shared<OtherSdk>());
    EXPECT_FALSE(AdsServices::TestNetwork());
    AdsServices::Tick(1);
    // The fixture still owns the replaced network, so its clock can be read: the last tick did not
    // reach it.
    EXPECT_DOUBLE_EQ(network->Now(), 0.25);
    // A provider on an SDK that hands out no ad objects starts, shows and polls without them.
    AdProviderBackground& p = MakeProvider();
    // One second covers start-up and one reload check, both of which receive null ad objects.
    Frames(10);
    p.ShowInterstitial();
    p.ShowRewardedVideo();
    EXPECT_FALSE(p.IsRewardedVideoLoaded());
}

}  // namespace
}  // namespace vl::test
