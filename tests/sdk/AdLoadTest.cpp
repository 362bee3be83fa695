// Loads on the test ad network: delay, fill rate, forced outcomes and their failure messages.

#include <algorithm>
#include <cmath>

#include "AdTestSupport.h"

namespace vl::ads::testing {
namespace {

// Moves the test network's clock by hand and compares the events raised by loads with an exact
// expected list. The fixture starts from a default network, and a test that needs other settings
// replaces it before it creates an ad. Events reach the log through handlers attached when the ad
// is created, while rejected input is read back from the fixture's error lines. With a load delay
// of zero the result is there as soon as load returns, so those tests never advance the clock.
struct DelayCase {
    AdKind kind;
    double delay;      // seconds
    double frame;      // seconds per Advance
    int framesToLoad;  // frames after which the ad is loaded
};

class LoadDelayTest : public AdNetworkTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(LoadDelayTest, LoadsExactlyWhenTheDelayHasPassed) {
    const DelayCase c = GetParam();
    TestAdSettings settings;
    settings.loadDelaySeconds = c.delay;
    Make(settings);
    AnyAd ad = Create(c.kind);
    ad.load();
    // The checks run before each step. With a delay of 0.5 s and frames of 0.25 s they see nothing
    // at 0 and 0.25 s, and the result must be there at 0.5 s. With a count of 0 the body never
    // runs, so load() itself must have finished the ad.
    for (int frame = 0; frame < c.framesToLoad; ++frame) {
        EXPECT_FALSE(ad.isLoaded()) << "frame " << frame;
        EXPECT_TRUE(log.Names().empty()) << "frame " << frame;
        net->Advance(c.frame);
    }
    EXPECT_TRUE(ad.isLoaded());
    EXPECT_EQ(log.Names(), Names{"loaded"});
    net->Advance(10);
    EXPECT_EQ(log.Names(), Names{"loaded"}) << "one result per load";
}

// The frame count is the delay divided by the frame, rounded up: 2 s in steps of 0.5 s takes 4
// frames, while a single step of 3 s already passes a delay of 1 s.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LoadDelayTest,
    ::testing::Values(DelayCase{AdKind::Banner, 0, 0.25, 0}, DelayCase{AdKind::Interstitial, 0.5, 0.25, 2},
                      DelayCase{AdKind::RewardedVideo, 2, 0.5, 4},
                      // Ten frames of 0.1 s fall short of 1 s in binary; the deadline is still met.
                      DelayCase{AdKind::Interstitial, 1, 0.1, 10},
                      DelayCase{AdKind::Banner, 1, 3, 1}),
    [](const auto& info) {
        // The index keeps the names unique, which GoogleTest requires: Banner and Interstitial
        // both occur twice, giving for example Interstitial_1 and Interstitial_3.
        return std::string(KindLabel(info.param.kind)) + "_" + std::to_string(info.index);
    });

TEST_F(AdNetworkTest, ANewLoadSupersedesOneStillPending) {
    AnyAd ad = Create(AdKind::Interstitial);  // delay 1 s
    ad.load();
    net->Advance(0.5);
    ad.load();
    // The clock now stands at 1.25 s, past the first load's deadline of 1 s but short of the
    // second's, which is 0.5 + 1 = 1.5 s.
    net->Advance(0.75);
    EXPECT_FALSE(ad.isLoaded()) << "the first load's result was dropped";
    net->Advance(0.25);
    EXPECT_TRUE(ad.isLoaded());
    EXPECT_EQ(log.Names(), Names{"loaded"});
}

struct FillCase {
    double fillRate;
    int expectedFills;  // of 20 loads
};

class FillRateTest : public AdNetworkTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillRateTest, EdgeRatesAlwaysOrNeverFill) {
    TestAdSettings settings;
    settings.loadDelaySeconds = 0;
    // At rates 0 and 1 the outcome does not depend on the draw, so the number of fills can be
    // compared exactly.
    settings.fillRate = GetParam().fillRate;
    Make(settings);
    AnyAd ad = Create(AdKind::Interstitial);
    int fills = 0;
    for (int i = 0; i < 20; ++i) {
        ad.load();
        fills += ad.isLoaded();
    }
    EXPECT_EQ(fills, GetParam().expectedFills);
    // Either name passes in both rows; it is the exact count above that ties the outcome to the
    // rate.
    for (const std::string& name : log.Names())
        EXPECT_TRUE(name == "loaded" || name == "failed:No fill") << name;
}

INSTANTIATE_TEST_SUITE_P(Rates, FillRateTest, ::testing::Values(FillCase{0, 0}, FillCase{1, 20}));

// Fill outcomes of `loads` loads on a fresh network.
std::vector<bool> FillSequence(double rate, std::uint64_t seed, int loads) {
    TestAdSettings settings;
    settings.loadDelaySeconds = 0;
    settings.fillRate = rate;
    settings.seed = seed;
    // A network of its own makes every call start from the same state, so only the arguments can
    // make two sequences differ.
    TestAdNetwork net(settings);
    net.Initialize("app");
    auto ad = net.CreateInterstitial("unit");
    std::vector<bool> fills;
    for (int i = 0; i < loads; ++i) {
        ad->Load({});
        // Without a delay this is already the outcome of the load just made, so element i belongs
        // to load i.
        fills.push_back(ad->IsLoaded());
    }
    return fills;
}

TEST(AdFillDraws, AreReproducibleFromTheSeed) {
    const auto first = FillSequence(0.5, 7, 64);
    EXPECT_EQ(first, FillSequence(0.5, 7, 64));
    EXPECT_NE(first, FillSequence(0.5, 8, 64));
    // At a rate of 0.5, 64 loads give 32 fills on average with a standard deviation of 4. The
    // bounds accept 11 to 53, more than five deviations to either side, and the fixed seed keeps
    // the count the same from run to run.
    const auto fills = std::count(first.begin(), first.end(), true);
    EXPECT_GT(fills, 10);
    EXPECT_LT(fills, 54);
}

struct FailureCase {
    // Becomes the test's name suffix, so it must be unique in the table and hold only letters,
    // digits or underscores.
    const char* name;
    // Runs after Initialize and before the ad is created. It may be empty, in which case the test
    // skips it.
    std::function<void(TestAdNetwork&)> setup;
    std::string appId;  // passed to Initialize unless `skipInitialize`
    bool skipInitialize;
    std::string adUnit;
    Names expected;  // events of three loads of an interstitial
};

class LoadFailureTest : public AdNetworkTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LoadFailureTest, FailuresCarryTheirMessage) {
    const FailureCase& c = GetParam();
    TestAdSettings settings;
    settings.loadDelaySeconds = 0;
    settings.log = [](std::string_view) {};
    // Built here and not through Make, which always calls Initialize and would spoil the row that
    // needs an uninitialised network. The log sink set above discards the lines, so the fixture's
    // error list gains nothing from this network.
    net = std::make_unique<TestAdNetwork>(settings);
    if (!c.skipInitialize) net->Initialize(c.appId);
    if (c.setup) c.setup(*net);
    AnyAd ad = Create(AdKind::Interstitial, c.adUnit);
    // Three loads show where a forced outcome runs out: after two forced failures the third load
    // fills again.
    for (int i = 0; i < 3; ++i) ad.load();
    EXPECT_EQ(log.Names(), c.expected);
}

// Also what a forced failure reports when ForceNextLoads is given no message, as the recovery test
// further down expects.
const std::string kNoFill = "failed:" + std::string(kNoFillMessage);

INSTANTIATE_TEST_SUITE_P(
    Outcomes, LoadFailureTest,
    ::testing::Values(
        FailureCase{"NextTwoFail",
                    [](TestAdNetwork& n) { n.ForceNextLoads(2, false, "Network Error"); },
                    "app",
                    false,
                    "unit",
                    {"failed:Network Error", "failed:Network Error", "loaded"}},
        FailureCase{"AllFail", [](TestAdNetwork& n) { n.FailAllLoads("Internal error"); }, "app", false, "unit", {"failed:Internal error", "failed:Internal error", "failed:Internal error"}},
        FailureCase{"AllFailThenCleared",
                    [](TestAdNetwork& n) {
                        n.FailAllLoads("Internal error");
                        n.ClearForcedLoads();
                    },
                    "app",
                    false,
                    "unit",
                    {"loaded", "loaded", "loaded"}},
        FailureCase{"ForcedFillBeatsZeroRate",
                    [](TestAdNetwork& n) {
                        // Editing a copy of the current settings keeps the zero delay. With the
                        // default delay of 1 s no load would finish, because this test never
                        // advances the clock. The first load then uses up the forced fill, and the
                        // other two fall back to rate 0.
                        auto s = n.Settings();
                        s.fillRate = 0;
                        n.SetSettings(s);
                        n.ForceNextLoads(1, true);
                    },
                    "app",
                    false,
                    "unit",
                    {"loaded", kNoFill, kNoFill}},
        FailureCase{"ForcedForAnotherKindOnly",
                    [](TestAdNetwork& n) { n.ForceNextLoads(3, false, "x", AdKind::RewardedVideo); },
                    "app",
                    false,
                    "unit",
                    {"loaded", "loaded", "loaded"}},
        FailureCase{"EmptyAdUnit", {}, "app", false, "", Names(3, "failed:" + std::string(kEmptyAdUnitMessage))},
        FailureCase{"EmptyAppId", {}, "", false, "unit", Names(3, "failed:" + std::string(kEmptyAppIdMessage))},
        FailureCase{"NotInitialised", {}, "", true, "unit", Names(3, "failed:" + std::string(kNotInitializedMessage))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, AFailedAdIsNotLoadedAndAFreshLoadRecovers) {
    net->ForceNextLoads(1, false);
    AnyAd ad = Create(AdKind::RewardedVideo);
    ad.load();
    net->Advance(1);
    EXPECT_FALSE(ad.isLoaded());
    ad.load();
    net->Advance(1);
    EXPECT_TRUE(ad.isLoaded());
    // The inner parentheses are needed: without them the preprocessor would split the braced list
    // at its comma into extra macro arguments.
    EXPECT_EQ(log.Names(), (Names{kNoFill, "loaded"}));
}

TEST_F(AdNetworkTest, RecordsTheGamesCallsInOrder) {
    auto banner = net->CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
    banner->Load({});
    AdRequest withKeyword;
    // One keyword is enough to make the request differ from a default one, which clears
    // defaultRequest in the recorded call.
    withKeyword.keywords = {"horror"};
    net->RewardedVideo()->Load(withKeyword, "r");
    net->RewardedVideo()->Show();  // not loaded yet: recorded, dropped
    banner->Destroy();
    std::vector<std::string> seen;
    for (const SdkCall& call : net->Calls())
        seen.push_back(call.name + "(" + call.argument + (call.defaultRequest ? "" : ", custom request") + ")");
    // The first entry comes from the fixture's SetUp. Fetching the rewarded video object is not
    // recorded, only the calls made on it.
    EXPECT_EQ(seen, (Names{"Initialize(app)", "CreateBanner(b)", "LoadBanner(b)",
                           "LoadRewardedVideo(r, custom request)", "ShowRewardedVideo()", "DestroyBanner()"}));
}

// A long run: loads made again before their result, and calls without end, leave nothing behind
// that grows with the run.
TEST_F(AdNetworkTest, SupersededLoadsAndOldCallsAreNotKept) {
    AnyAd ad = Create(AdKind::Interstitial);
    // More loads than the call log can hold, so the oldest entries have to be dropped.
    const int loads = static_cast<int>(kCallLogSize) + 500;
    for (int i = 0; i < loads; ++i) ad.load();
    EXPECT_EQ(net->PendingTimers(), 1u) << "only the newest load has a result to come";
    net->Advance(1);
    EXPECT_EQ(log.Names(), Names{"loaded"});
    EXPECT_EQ(net->PendingTimers(), 0u);

    auto other = net->CreateInterstitial("other");
    other->Load({});
    other->Destroy();
    EXPECT_EQ(net->PendingTimers(), 0u) << "a destroyed ad's load has no result to come";

    const std::vector<SdkCall> calls = net->Calls();
    EXPECT_EQ(calls.size(), kCallLogSize);
    EXPECT_EQ(calls.back().name, "DestroyInterstitial");
    // The counts cover dropped entries too. Initialize was the very first call and has long left
    // the log, yet it still counts as 1.
    EXPECT_EQ(net->CallCount("LoadInterstitial"), static_cast<std::size_t>(loads + 1));
    EXPECT_EQ(net->CallCount("Initialize"), 1u);
}

struct BadInputCase {
    const char* name;
    // A row either calls the network directly or edits the settings, which the test then applies.
    std::function<void(TestAdNetwork&, TestAdSettings&)> act;  // may edit settings for SetSettings
    std::string errorContains;
};

class BadInputTest : public AdNetworkTest, public ::testing::WithParamInterface<BadInputCase> {};

TEST_P(BadInputTest, IsReportedInOneLineAndChangesNothingUnsafe) {
    TestAdSettings settings = net->Settings();
    GetParam().act(*net, settings);
    // Runs for every row. Where only the network was called, this hands back unchanged settings
    // and must not add a second error line.
    net->SetSettings(settings);
    const auto lines = Errors();
    // ASSERT stops the test here, since lines[0] below would read past the end of an empty list.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(GetParam().errorContains), std::string::npos) << lines[0];
    const TestAdSettings after = net->Settings();
    // A NaN that was kept would fail here as well, because every ordered comparison with NaN is
    // false.
    EXPECT_GE(after.fillRate, 0);
    EXPECT_LE(after.fillRate, 1);
    EXPECT_GE(after.loadDelaySeconds, 0);
    EXPECT_EQ(net->Now(), 0) << "a rejected Advance leaves the clock alone";
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, BadInputTest,
    ::testing::Values(
        BadInputCase{"NegativeAdvance", [](TestAdNetwork& n, TestAdSettings&) { n.Advance(-1); }, "Advance(-1)"},
        BadInputCase{"NanAdvance", [](TestAdNetwork& n, TestAdSettings&) { n.Advance(std::nan("")); }, "Advance"},
        BadInputCase{"InfiniteAdvance", [](TestAdNetwork& n, TestAdSettings&) { n.Advance(INFINITY); }, "Advance"},
        BadInputCase{"FillRateAboveOne", [](TestAdNetwork&, TestAdSettings& s) { s.fillRate = 1.5; }, "fillRate"},
        BadInputCase{"NanFillRate", [](TestAdNetwork&, TestAdSettings& s) { s.fillRate = std::nan(""); }, "fillRate"},
        BadInputCase{"NegativeDelay", [](TestAdNetwork&, TestAdSettings& s) { s.loadDelaySeconds = -2; },
                     "loadDelaySeconds"},
        BadInputCase{"NegativeCount", [](TestAdNetwork& n, TestAdSettings&) { n.ForceNextLoads(-1, true); },
                     "ForceNextLoads(-1)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vl::ads::testing
