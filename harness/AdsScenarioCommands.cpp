// Scenario commands that drive the test ad network, so scenario files can play ads through to
// the game deterministically:
//
//   ads fill on|off              later loads fill / fail with "No fill" (on also lifts `ads fail`)
//   ads fail "message"           every later load fails with that message
//   ads delay SECONDS            load time of later loads
//   ads thread caller|worker     where the SDK raises its events
//   ads duplicate on|off         the SDK reports every reward twice
//   ads late SECONDS             the SDK holds rewards back that long
//   ads watch                    the user watches the ad on screen to the end (a video grants)
//   ads reward                   the same, said for a rewarded video
//   ads reward-thread            watch to the end, the reward raised on the SDK's own thread
//   ads close                    the user closes the ad early (a video grants nothing)
//   ads tap                      the user taps the ad on screen, or the banner
//   ads request interstitial     AdsManager::ShowInterstitial
//   ads request rewarded KEY     AdsManager::ShowRewarded; the action adds 1 to stored int KEY
//
//   expect ads overlay == rewarded|interstitial|none
//   expect ads loaded interstitial|rewarded == true
//   expect ads banner == true
//   expect ads calls ShowRewardedVideo == 1     (names as in SdkCall)
//
// The network's clock follows the world's real time in every scenario run. Whatever the
// SDK's thread holds is delivered before each command returns and after every frame, so a run
// replays to the same state.
#include "harness/AdsScenarioCommands.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/HostPause.h"
#include "engine/scene/Registry.h"
#include "game/core/SaveManager.h"
#include "game/services/AdProviderBackground.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsServices.h"
#include "harness/Scenario.h"

namespace vl {
namespace {

// Moves the test network's clock with the world's real time, before the frame steps.
class ScenarioAdsClock final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::ScenarioClock;
    explicit ScenarioAdsClock(World& world) : world_(world) {}
    void BeforeFrameSteps(float) override {
        AdsServices::Tick(world_.time().unscaledDeltaTime);
        if (auto network = AdsServices::TestNetwork()) network->WaitIdle();
        // As the hosts with a screen do: a full-screen ad holds the game still from the next frame.
        world_.Install<HostPause>().Set(HostPause::Reason::FullScreenAd, AdsServices::FullScreenAdShowing());
    }

private:
    World& world_;
};

const char* const kUsage =
    "usage: ads fill on|off | fail \"message\" | delay SECONDS | thread caller|worker | duplicate on|off | "
    "late SECONDS | watch | reward | reward-thread | close | tap | request interstitial | request rewarded KEY";

std::shared_ptr<ads::TestAdNetwork> Network(ScenarioRun& run, std::string& error) {
    run.world().Install<ScenarioAdsClock>();
    auto network = AdsServices::TestNetwork();
    if (!network) error = "ads: the installed ads SDK is not the test network";
    return network;
}

bool OnOff(const ScenarioArgs& a, bool& out, std::string& error) {
    if (a.size() == 2 && (a[1] == "on" || a[1] == "off")) {
        out = a[1] == "on";
        return true;
    }
    error = "usage: ads " + a[0] + " on|off";
    return false;
}

bool Seconds(const ScenarioArgs& a, double& out, std::string& error) {
    if (a.size() == 2 && ScenarioNumber(a[1], 0, 86400, out)) return true;
    error = "usage: ads " + a[0] + " SECONDS (a number from 0 to 86400)";
    return false;
}

std::string OverlayName(ads::OverlayKind kind) {
    switch (kind) {
        case ads::OverlayKind::Interstitial: return "interstitial";
        case ads::OverlayKind::Rewarded: return "rewarded";
        case ads::OverlayKind::None: break;
    }
    return "none";
}

// Settings the command changes; the rest stay.
template <class Change>
void Update(ads::TestAdNetwork& network, Change change) {
    ads::TestAdSettings s = network.Settings();
    change(s);
    network.SetSettings(std::move(s));
}

bool Request(const ScenarioArgs& a, std::string& error) {
    if (a.size() == 2 && a[1] == "interstitial") {
        AdsManager::ShowInterstitial();
        return true;
    }
    if (a.size() == 3 && a[1] == "rewarded") {
        const std::string key = a[2];
        AdsManager::ShowRewarded([key] { SaveManager::SetValue(key, SaveManager::GetValue(key, 0) + 1); });
        return true;
    }
    error = "usage: ads request interstitial | ads request rewarded KEY";
    return false;
}

bool AdsCommand(ScenarioRun& run, const ScenarioArgs& a, std::string& error) {
    if (a.size() == 0) {
        error = kUsage;
        return false;
    }
    auto network = Network(run, error);
    if (!network) return false;
    const std::string& verb = a[0];
    bool flag = false;
    double seconds = 0;
    if (verb == "fill") {
        if (!OnOff(a, flag, error)) return false;
        network->ClearForcedLoads();
        Update(*network, [&](ads::TestAdSettings& s) { s.fillRate = flag ? 1 : 0; });
    } else if (verb == "fail") {
        if (a.size() != 2) {
            error = "usage: ads fail \"message\"";
            return false;
        }
        network->FailAllLoads(a[1]);
    } else if (verb == "delay") {
        if (!Seconds(a, seconds, error)) return false;
        Update(*network, [&](ads::TestAdSettings& s) { s.loadDelaySeconds = seconds; });
    } else if (verb == "thread") {
        if (a.size() != 2 || (a[1] != "caller" && a[1] != "worker")) {
            error = "usage: ads thread caller|worker";
            return false;
        }
        Update(*network, [&](ads::TestAdSettings& s) {
            s.eventThread = a[1] == "worker" ? ads::EventThread::Worker : ads::EventThread::Caller;
        });
    } else if (verb == "duplicate") {
        if (!OnOff(a, flag, error)) return false;
        Update(*network, [&](ads::TestAdSettings& s) { s.duplicateReward = flag; });
    } else if (verb == "late") {
        if (!Seconds(a, seconds, error)) return false;
        Update(*network, [&](ads::TestAdSettings& s) { s.lateRewardSeconds = seconds; });
    } else if (verb == "watch" || verb == "reward") {
        if (verb == "reward" && network->CurrentOverlay().kind != ads::OverlayKind::Rewarded) {
            error = "ads reward: no rewarded video is on screen (" + OverlayName(network->CurrentOverlay().kind) + ")";
            return false;
        }
        if (!network->WatchToEnd()) {
            error = "ads watch: no ad is on screen";
            return false;
        }
    } else if (verb == "reward-thread") {
        if (network->CurrentOverlay().kind != ads::OverlayKind::Rewarded) {
            error = "ads reward-thread: no rewarded video is on screen";
            return false;
        }
        const ads::TestAdSettings before = network->Settings();
        Update(*network, [](ads::TestAdSettings& s) { s.rewardOnWorkerThread = true; });
        network->WatchToEnd();
        network->SetSettings(before);
    } else if (verb == "close") {
        const ads::Overlay overlay = network->CurrentOverlay();
        if (overlay.kind == ads::OverlayKind::None) {
            error = "ads close: no ad is on screen";
            return false;
        }
        if (!network->Close()) {
            error = "ads close: the interstitial can be closed in " + std::to_string(overlay.secondsRemaining) +
                    " s (ads watch waits it out)";
            return false;
        }
    } else if (verb == "tap") {
        if (!network->Tap()) {
            error = "ads tap: no ad and no banner on screen";
            return false;
        }
    } else if (verb == "request") {
        if (!Request(a, error)) return false;
    } else {
        error = "unknown ads command \"" + verb + "\"; " + kUsage;
        return false;
    }
    // What the SDK's thread was handed is in the provider before the next line.
    network->WaitIdle();
    return true;
}

bool AdsProbe(ScenarioRun& run, const ScenarioArgs& a, std::string& actual, std::string& error) {
    auto network = Network(run, error);
    if (!network) return false;
    if (a.size() == 1 && a[0] == "overlay") {
        actual = TextString(OverlayName(network->CurrentOverlay().kind));
        return true;
    }
    if (a.size() == 1 && a[0] == "banner") {
        actual = TextBool(network->BannerState().visible);
        return true;
    }
    if (a.size() == 2 && a[0] == "loaded" && (a[1] == "interstitial" || a[1] == "rewarded")) {
        // Looked up, not created: asking must not start a provider.
        const AdProviderBackground* provider = run.world().FindFirst<AdProviderBackground>();
        const bool loaded = provider && (a[1] == "interstitial" ? provider->IsInterstitialLoaded() : provider->IsRewardedVideoLoaded());
        actual = TextBool(loaded);
        return true;
    }
    if (a.size() == 2 && a[0] == "calls") {
        actual = TextInt(static_cast<long long>(network->CallCount(a[1])));
        return true;
    }
    error = "usage: expect ads overlay | banner | loaded interstitial|rewarded | calls NAME, then OP VALUE";
    return false;
}

}  // namespace

void RegisterAdsScenarioCommands() {
    RegisterScenarioCommand("ads", AdsCommand);
    RegisterScenarioExpect("ads", AdsProbe);
    RegisterScenarioSetup([](ScenarioRun& run) { run.world().Install<ScenarioAdsClock>(); });
}
}  // namespace vl
