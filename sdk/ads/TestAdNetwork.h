#pragma once
// A local ad network that works offline, for the desktop host, the headless runner and tests.
//
// Time is the network's own clock, moved only by Advance(seconds): the host calls it every frame
// with the real time elapsed, tests and the headless runner call it with exact steps. Loads finish
// `loadDelaySeconds` after they were made; a shown interstitial or rewarded video is a full-screen
// overlay that the host draws from CurrentOverlay() and closes through the user actions below.
//
// Events: every call that can make events due (Advance, Load, Show and the user actions) raises
// them before it returns when eventThread is Caller, or hands them to the network's worker thread
// when it is Worker, as real SDKs do. WaitIdle() waits until the worker has delivered everything
// handed to it. Handlers never run under the network's lock.
//
// A deadline missed by less than a microsecond counts as reached, so ten frames of 0.1 s, which
// fall short of 1 s in binary, still finish a 1 s load.
//
// Bad settings and arguments are logged as one error line and replaced by the nearest valid value
// or ignored; so is a Load on a destroyed ad or on the ad being shown. Nothing throws.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sdk/ads/AdsSdk.h"

namespace vl::ads {

namespace detail {
struct TestAdCore;
}

// Failure messages of the network's own making.
inline constexpr std::string_view kNoFillMessage = "No fill";
inline constexpr std::string_view kEmptyAdUnitMessage = "Ad unit id is empty";
inline constexpr std::string_view kNotInitializedMessage = "Ads SDK is not initialised";
inline constexpr std::string_view kEmptyAppIdMessage = "App id is empty";

// How many of the latest calls Calls() keeps.
inline constexpr std::size_t kCallLogSize = 1000;

enum class EventThread {
    Caller,  // raised on the thread of the call that made them due
    Worker,  // raised on the network's worker thread
};

struct TestAdSettings {
    double loadDelaySeconds = 1;  // network time from Load to its loaded or failed event [Limit: >= 0]
    double fillRate = 1;          // share of loads that fill, drawn from `seed` [Limit: 0..1]
    std::uint64_t seed = 1;       // a new seed restarts the fill draws
    EventThread eventThread = EventThread::Caller;
    bool rewardOnWorkerThread = false;         // raise reward events on the worker even in Caller mode
    double rewardedVideoSeconds = 15;          // length of a rewarded video [Limit: >= 0]
    double interstitialCloseAfterSeconds = 5;  // an interstitial cannot be closed earlier [Limit: >= 0]
    std::string rewardType = "reward";
    double rewardAmount = 1;

    // A misbehaving SDK, for testing the game's provider.
    bool duplicateReward = false;  // raise the reward event twice for one showing
    double lateRewardSeconds = 0;  // hold the reward back this long after it was earned, so it can
                                   // arrive after the closed event [Limit: >= 0]

    // Receives error lines; standard error when empty. May be called under the network's lock: it
    // must not call back into the network.
    std::function<void(std::string_view line)> log;
};

enum class OverlayKind { None,
                         Interstitial,
                         Rewarded };

// The full-screen ad being shown, for the host to draw.
struct Overlay {
    OverlayKind kind = OverlayKind::None;
    std::string adUnit;
    double secondsRemaining = 0;  // rewarded: until the video ends; interstitial: until it may close
    bool canClose = false;        // rewarded: always (an early close forfeits the reward)
    bool rewardEarned = false;    // rewarded: watched to the end
};

// The newest live banner, for the host to draw.
struct BannerDisplay {
    bool visible = false;  // loaded and not hidden
    std::string adUnit;
    AdSize size = AdSize::SmartBanner;
    AdPosition position = AdPosition::Bottom;
};

// Banner height in dp on a screen `screenHeightDp` high.
float BannerHeightDp(AdSize size, float screenHeightDp);

// One call the game made on the SDK, in call order. IsLoaded polls are not recorded.
struct SdkCall {
    // "Initialize", "CreateBanner", "LoadBanner", "ShowBanner", "HideBanner", "DestroyBanner",
    // "CreateInterstitial", "LoadInterstitial", "ShowInterstitial", "DestroyInterstitial",
    // "LoadRewardedVideo", "ShowRewardedVideo"
    std::string name;
    std::string argument;        // the app id or ad unit, empty for the rest
    bool defaultRequest = true;  // loads: the request had no keywords, test devices or extras
    double at = 0;               // network time
};

class TestAdNetwork final : public AdsSdk {
public:
    explicit TestAdNetwork(TestAdSettings settings = {});
    // Drops undelivered events and joins the worker. Objects the game still holds become inert.
    // Never destroy the network from one of its handlers.
    ~TestAdNetwork() override;
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    // AdsSdk.
    void Initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& adUnit, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnit) override;
    std::shared_ptr<RewardedVideoAd> RewardedVideo() override;

    TestAdSettings Settings() const;
    void SetSettings(TestAdSettings settings);  // applies to loads and showings started later

    // Clock.
    void Advance(double seconds);  // [Limit: >= 0, finite]
    double Now() const;            // seconds since construction, network time
    // Blocks until the worker has no event left to deliver. Returns at once on the worker thread.
    void WaitIdle();
    std::thread::id WorkerThreadId() const;

    // Host: what to draw, and what the user does.
    Overlay CurrentOverlay() const;
    BannerDisplay BannerState() const;
    bool Close();       // closes the overlay if it can close; false when nothing closed
    bool WatchToEnd();  // rewarded: reward then closed; interstitial: waits out the minimum, closes
    // Overlay: its leaving-application event. No overlay: taps the visible banner, which raises
    // opening, leaving-application and, the user being back at once, closed. False if nothing to tap.
    bool Tap();

    // Scenario controls, decided when a load is made, ahead of the fill rate. Loads with an empty ad
    // unit, before Initialize or with an empty app id always fail with the messages above.
    void ForceNextLoads(int count, bool fill, std::string_view failMessage = kNoFillMessage,
                        std::optional<AdKind> only = std::nullopt);
    void FailAllLoads(std::string_view message);  // until ClearForcedLoads
    void ClearForcedLoads();

    // Records: the latest kCallLogSize calls, oldest first, and how often each call was made since
    // construction ("LoadInterstitial").
    std::vector<SdkCall> Calls() const;
    std::size_t CallCount(std::string_view name) const;
    // Results and video ends still to come; a superseded or destroyed ad's load leaves none behind.
    std::size_t PendingTimers() const;

private:
    std::shared_ptr<detail::TestAdCore> core_;
    std::thread worker_;
};

}  // namespace vl::ads
