// Showing ads: the overlay the host draws, the user's actions on it, rewards and the banner.

#include <algorithm>

#include "AdTestSupport.h"

namespace vl::ads::testing {
namespace {

// Shows ads on the test network and checks what the host would see: the current overlay, the
// banner state, the return values of user actions and the events raised. A full-screen ad is
// loaded, shown and then ended by Close or WatchToEnd, with the hand-moved clock deciding what is
// allowed in between. Several tests clear the log after loading, so their expected lists begin at
// the show or the tap. The tables carry lambdas that bring an ad into a state or play the user.
struct NotLoadedCase {
    AdKind kind;
    // Joined to the kind to form the test name, so the same state may appear once per kind, as
    // NeverLoaded does.
    const char* state;
    std::function<void(AnyAd&, TestAdNetwork&)> reach;  // brings the ad into `state`
};

class ShowNotLoadedTest : public AdNetworkTest, public ::testing::WithParamInterface<NotLoadedCase> {};

TEST_P(ShowNotLoadedTest, DoesNothing) {
    AnyAd ad = Create(GetParam().kind);
    GetParam().reach(ad, *net);
    // Reaching the state may already have raised events, such as the failure in the Failed row, so
    // the show is judged against this snapshot.
    const Names before = log.Names();
    ad.show();
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::None);
    EXPECT_EQ(log.Names(), before) << "no event is raised";
    EXPECT_FALSE(net->Close());
    // Long enough for the load still pending in the Loading row to finish, which is when a
    // remembered show would come up.
    net->Advance(30);
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::None) << "the refused show is not remembered";
    // The log may have gained a "loaded" by now, so only "opening" is counted and the whole list
    // is not compared again.
    const Names after = log.Names();
    EXPECT_EQ(std::count(after.begin(), after.end(), "opening"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    States, ShowNotLoadedTest,
    ::testing::Values(
        NotLoadedCase{AdKind::Interstitial, "NeverLoaded", [](AnyAd&, TestAdNetwork&) {}},
        NotLoadedCase{AdKind::RewardedVideo, "NeverLoaded", [](AnyAd&, TestAdNetwork&) {}},
        NotLoadedCase{AdKind::Interstitial, "Loading", [](AnyAd& ad, TestAdNetwork&) { ad.load(); }},
        NotLoadedCase{AdKind::RewardedVideo, "Failed",
                      [](AnyAd& ad, TestAdNetwork& n) {
                          n.ForceNextLoads(1, false);
                          ad.load();
                          n.Advance(1);
                      }},
        NotLoadedCase{AdKind::Interstitial, "Destroyed",
                      [](AnyAd& ad, TestAdNetwork& n) {
                          ad.load();
                          n.Advance(1);
                          // AnyAd has no destroy call, so the object is cast back to the type
                          // Create gave it for this kind. The AnyAd still owns it, so the later
                          // show() really reaches the destroyed ad and is not skipped by an
                          // expired weak pointer.
                          std::static_pointer_cast<InterstitialAd>(ad.object)->Destroy();
                      }}),
    [](const auto& info) { return std::string(KindLabel(info.param.kind)) + info.param.state; });

TEST_F(AdNetworkTest, InterstitialClosesOnlyAfterItsMinimumAndIsThenUsedUp) {
    AnyAd ad = CreateLoaded(AdKind::Interstitial);
    ad.show();
    Overlay overlay = net->CurrentOverlay();
    EXPECT_EQ(overlay.kind, OverlayKind::Interstitial);
    EXPECT_EQ(overlay.adUnit, "unit");
    EXPECT_DOUBLE_EQ(overlay.secondsRemaining, 5);
    EXPECT_FALSE(overlay.canClose);
    EXPECT_TRUE(ad.isLoaded()) << "still loaded while on screen";

    // At 4 of 5 s a close is refused, and the refusal leaves the overlay up.
    net->Advance(4);
    EXPECT_DOUBLE_EQ(net->CurrentOverlay().secondsRemaining, 1);
    EXPECT_FALSE(net->Close());
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::Interstitial);

    // Reaching exactly 5 s is enough; the minimum does not have to be exceeded.
    net->Advance(1);
    EXPECT_TRUE(net->CurrentOverlay().canClose);
    EXPECT_TRUE(net->Close());
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::None);
    EXPECT_FALSE(ad.isLoaded());
    // Closing used the ad up, so without another load this show must add neither an overlay nor an
    // event.
    ad.show();
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::None);
    EXPECT_EQ(log.Names(), (Names{"loaded", "opening", "closed"}));
}

TEST_F(AdNetworkTest, OnlyOneOverlayAtATime) {
    AnyAd interstitial = CreateLoaded(AdKind::Interstitial);
    AnyAd rewarded = CreateLoaded(AdKind::RewardedVideo);
    interstitial.show();
    // Both calls meet an occupied screen, first with another ad and then with the very ad being
    // shown. Neither may log a second "opening".
    rewarded.show();
    interstitial.show();
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::Interstitial);
    EXPECT_EQ(log.Names(), (Names{"loaded", "loaded", "opening"}));
    EXPECT_TRUE(rewarded.isLoaded()) << "the refused show did not use the video up";
}

struct RewardedCase {
    const char* name;
    // Must leave nothing on screen, because the test expects no overlay once it returns.
    std::function<void(TestAdNetwork&)> user;  // what happens after Show
    Names expected;                            // events after "loaded"
};

class RewardedShowTest : public AdNetworkTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedShowTest, RewardsOnlyAVideoWatchedToTheEnd) {
    TestAdSettings settings;
    settings.rewardedVideoSeconds = 15;
    settings.rewardType = "hint";
    settings.rewardAmount = 2;
    // Has to come before the ad is created, since it replaces the network and the ad must belong
    // to the new one.
    Make(settings);
    AnyAd ad = CreateLoaded(AdKind::RewardedVideo);
    // Drops only the recorded events; the handlers stay attached and go on logging.
    log.Clear();
    ad.show();
    GetParam().user(*net);
    EXPECT_EQ(log.Names(), GetParam().expected);
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::None);
    EXPECT_FALSE(ad.isLoaded()) << "a shown video must be loaded again";
}

INSTANTIATE_TEST_SUITE_P(
    UserActions, RewardedShowTest,
    ::testing::Values(
        RewardedCase{"ClosedEarly",
                     [](TestAdNetwork& n) {
                         // Half a second short of the 15 s: the video can be closed, unlike an
                         // interstitial before its minimum, but earns nothing.
                         n.Advance(14.5);
                         EXPECT_TRUE(n.CurrentOverlay().canClose);
                         EXPECT_TRUE(n.Close());
                     },
                     {"opening", "started", "closed"}},
        RewardedCase{"ClosedAtOnce", [](TestAdNetwork& n) { n.Close(); }, {"opening", "started", "closed"}},
        RewardedCase{"WatchedToEnd", [](TestAdNetwork& n) { EXPECT_TRUE(n.WatchToEnd()); }, {"opening", "started", "rewarded:hint:2", "closed"}},
        RewardedCase{"PlayedThroughThenClosed",
                     [](TestAdNetwork& n) {
                         // Playing to the end earns the reward at once but leaves the overlay up
                         // until somebody closes it. The further 3 s below must not raise the
                         // reward again.
                         n.Advance(15);
                         const Overlay o = n.CurrentOverlay();
                         EXPECT_EQ(o.kind, OverlayKind::Rewarded);
                         EXPECT_TRUE(o.rewardEarned);
                         EXPECT_EQ(o.secondsRemaining, 0);
                         n.Advance(3);
                         n.Close();
                     },
                     {"opening", "started", "rewarded:hint:2", "closed"}},
        RewardedCase{"PlayedThroughThenWatchToEndRewardsOnce",
                     [](TestAdNetwork& n) {
                         // The reward is already earned at 15 s, so WatchToEnd only has to close.
                         // The 2 in the expected name is the amount of one reward, not a number of
                         // events.
                         n.Advance(20);
                         n.WatchToEnd();
                     },
                     {"opening", "started", "rewarded:hint:2", "closed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, RewardedVideoIsOneObjectForTheRun) {
    EXPECT_EQ(net->RewardedVideo(), net->RewardedVideo());
    AnyAd ad = CreateLoaded(AdKind::RewardedVideo);
    ad.show();
    net->WatchToEnd();
    for (const SeenEvent& e : log.All()) EXPECT_EQ(e.sender, net->RewardedVideo().get()) << e.name;
}

struct MisbehaviourCase {
    const char* name;
    bool duplicate;
    // Seconds on the network's clock by which the reward trails the close; with 0 it arrives
    // before "closed".
    double late;
    Names atClose;    // events once WatchToEnd returned
    Names afterLate;  // events after a further 10 s
};

class MisbehavingSdkTest : public AdNetworkTest, public ::testing::WithParamInterface<MisbehaviourCase> {};

TEST_P(MisbehavingSdkTest, RewardArrivesAsConfigured) {
    TestAdSettings settings;
    settings.duplicateReward = GetParam().duplicate;
    settings.lateRewardSeconds = GetParam().late;
    Make(settings);
    AnyAd ad = CreateLoaded(AdKind::RewardedVideo);
    log.Clear();
    ad.show();
    net->WatchToEnd();
    EXPECT_EQ(log.Names(), GetParam().atClose);
    // Well past the 2 s used in the table, so a late reward has arrived, and a further unexpected
    // one would show up too.
    net->Advance(10);
    EXPECT_EQ(log.Names(), GetParam().afterLate);
}

// The settings leave type and amount at their defaults, which appear in the log as "reward" and 1.
// With both modes on, the two copies arrive after "closed".
INSTANTIATE_TEST_SUITE_P(
    Modes, MisbehavingSdkTest,
    ::testing::Values(
        MisbehaviourCase{"Twice", true, 0, {"opening", "started", "rewarded:reward:1", "rewarded:reward:1", "closed"}, {"opening", "started", "rewarded:reward:1", "rewarded:reward:1", "closed"}},
        MisbehaviourCase{"AfterClose", false, 2, {"opening", "started", "closed"}, {"opening", "started", "closed", "rewarded:reward:1"}},
        MisbehaviourCase{"TwiceAfterClose", true, 2, {"opening", "started", "closed"}, {"opening", "started", "closed", "rewarded:reward:1", "rewarded:reward:1"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, BannerIsVisibleWhileLoadedHeldAndNotHidden) {
    EXPECT_FALSE(net->BannerState().visible);
    auto banner = net->CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
    banner->Load({});
    EXPECT_FALSE(net->BannerState().visible) << "still loading";
    net->Advance(1);
    BannerDisplay state = net->BannerState();
    EXPECT_TRUE(state.visible);
    EXPECT_EQ(state.adUnit, "b");
    EXPECT_EQ(state.size, AdSize::SmartBanner);
    EXPECT_EQ(state.position, AdPosition::Bottom);
    banner->Hide();
    EXPECT_FALSE(net->BannerState().visible);
    banner->Show();
    EXPECT_TRUE(net->BannerState().visible);
    banner->Destroy();
    EXPECT_FALSE(net->BannerState().visible);

    // The first banner is destroyed although its pointer is still held, so what is visible from
    // here on can only be this one.
    auto dropped = net->CreateBanner("c", AdSize::Banner, AdPosition::Top);
    dropped->Load({});
    net->Advance(1);
    EXPECT_TRUE(net->BannerState().visible);
    // Nothing else owns the banner, so releasing the last pointer must take it off the screen just
    // as Destroy does.
    dropped.reset();
    EXPECT_FALSE(net->BannerState().visible);
}

TEST_F(AdNetworkTest, ABannerThatFailedStaysHidden) {
    net->ForceNextLoads(1, false);
    auto banner = net->CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
    banner->Load({});
    // Without this wait the banner would be hidden merely because it is still loading, and the
    // check would say nothing about the failure.
    net->Advance(1);
    EXPECT_FALSE(net->BannerState().visible);
}

struct HeightCase {
    AdSize size;
    float screen;  // dp
    float height;  // dp
};

class BannerHeightTest : public ::testing::TestWithParam<HeightCase> {};

TEST_P(BannerHeightTest, FollowsTheScreenHeight) {
    // Exact comparison of floats works here because 32, 50 and 90 are all represented exactly.
    EXPECT_EQ(BannerHeightDp(GetParam().size, GetParam().screen), GetParam().height);
}

// The smart banner rows sit on both sides of each step: 400 still gives 32 and 411 gives 50, 720
// still gives 50 and 800 gives 90. The fixed size stays at 50 on the tallest screen.
INSTANTIATE_TEST_SUITE_P(Screens, BannerHeightTest,
                         ::testing::Values(HeightCase{AdSize::SmartBanner, 360, 32},
                                           HeightCase{AdSize::SmartBanner, 400, 32},
                                           HeightCase{AdSize::SmartBanner, 411, 50},
                                           HeightCase{AdSize::SmartBanner, 720, 50},
                                           HeightCase{AdSize::SmartBanner, 800, 90},
                                           HeightCase{AdSize::Banner, 800, 50}));

// Declared ahead to break a cycle: TapCase names the fixture in its function type, and the fixture
// takes TapCase as its parameter.
class TapTest;

struct TapCase {
    const char* name;
    std::function<void(TapTest&)> setup;
    bool tapped;
    Names expected;  // events after setup
};

class TapTest : public AdNetworkTest, public ::testing::WithParamInterface<TapCase> {
public:
    // Public because the table's lambdas are not members and cannot reach the fixture's protected
    // helpers.
    void Add(AdKind kind, bool show = false) {
        ads.push_back(CreateLoaded(kind));
        if (show) ads.back().show();
    }
    // Keeps the ads alive until the tap. The calls in an AnyAd hold the ad only weakly, so a
    // banner whose AnyAd was dropped would be gone before Tap.
    std::vector<AnyAd> ads;
};

TEST_P(TapTest, RaisesTheTappedAdsEvents) {
    GetParam().setup(*this);
    // Removes what loading and showing raised during setup, leaving only the events of the tap.
    log.Clear();
    EXPECT_EQ(net->Tap(), GetParam().tapped);
    EXPECT_EQ(log.Names(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, TapTest,
    ::testing::Values(TapCase{"Nothing", [](TapTest&) {}, false, {}},
                      TapCase{"Banner", [](TapTest& t) { t.Add(AdKind::Banner); }, true, {"opening", "leaving", "closed"}},
                      TapCase{"HiddenBanner",
                              [](TapTest& t) {
                                  t.Add(AdKind::Banner);
                                  // The banner stays loaded, so being hidden is the only reason
                                  // the tap finds no target.
                                  std::static_pointer_cast<BannerView>(t.ads.back().object)->Hide();
                              },
                              false,
                              {}},
                      TapCase{"OverlayOverBanner",
                              [](TapTest& t) {
                                  t.Add(AdKind::Banner);
                                  // Shown on top of the loaded banner, the video takes the tap. It
                                  // is already open, so it raises only "leaving", where the banner
                                  // would have raised three events.
                                  t.Add(AdKind::RewardedVideo, true);
                              },
                              true,
                              {"leaving"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vl::ads::testing
