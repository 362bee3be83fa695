#pragma once
// Where the game finds the process's outside SDKs. A host installs its ads SDK and analytics SDK
// before the first scene loads; when it installs none, the game gets an offline test ad network
// with instant fills (so loads never race the provider's reload poll) and a local analytics
// recorder, so it runs with no network and no account.
//
// The test ad network keeps its own clock: every host calls Tick(realDelta) once per frame, before
// the world's frame, so loads finish and videos play out in real time.
//
// Thread-safe. The ad provider takes the SDK once, at its start-up, and keeps it alive; installing
// another SDK later affects providers started afterwards.
#include <memory>

#include "sdk/ads/AdsSdk.h"
#include "sdk/ads/TestAdNetwork.h"
#include "sdk/analytics/Analytics.h"

namespace vl {

class AdsServices {
public:
    // The installed ads SDK, or the default test network, created on first use.
    static std::shared_ptr<ads::AdsSdk> Ads();
    // The installed test network (also when it is the default one); null when the installed SDK
    // is something else.
    static std::shared_ptr<ads::TestAdNetwork> TestNetwork();
    static std::shared_ptr<analytics::AnalyticsSdk> Analytics();

    static void InstallAds(std::shared_ptr<ads::AdsSdk> sdk);
    static void InstallTestNetwork(std::shared_ptr<ads::TestAdNetwork> network);
    static void InstallAnalytics(std::shared_ptr<analytics::AnalyticsSdk> sdk);
    // Forgets both; the next use creates the defaults again.
    static void Reset();

    // Settings of the default network: instant fills, events on the caller's thread, its error
    // lines in the engine's error log.
    static ads::TestAdSettings DefaultTestSettings();

    // Whether the test network shows a full-screen ad (an interstitial or a rewarded video); false
    // for other SDKs, whose ads the phone's own life cycle pauses the game under.
    static bool FullScreenAdShowing();

    // Once per frame, from the host: moves the test network's clock by the real time elapsed.
    // Does nothing for other SDKs. Negative or non-finite deltas are ignored.
    static void Tick(double realDelta);
};

}  // namespace vl
