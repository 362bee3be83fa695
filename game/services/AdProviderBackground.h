#pragma once
// The one component that talks to the ads SDK. It initialises the SDK, owns the bottom banner,
// the current interstitial and the SDK's shared rewarded video, keeps the interstitial and the
// video loaded by polling every 0.5 s of real time, shows them on request, and republishes the
// SDK's events as its own. The game reaches it only through AdsManager.
//
// Threading: SDKs raise events on threads of their own. An event raised on the frame thread is
// republished at once, inside the SDK's call; one raised on any other thread is queued and
// republished on the frame thread before the next frame's frame steps. So every one of the
// seventeen events, the reward among them, reaches its listeners on the frame thread, in the
// order each thread raised them. Events still queued when the provider is destroyed are dropped,
// and so is anything the SDK raises for it afterwards.
//
// The SDK comes from AdsServices at start-up. Until the privacy policy is accepted the provider
// loads nothing and creates no banner; it starts its ads in the first frame after acceptance.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "sdk/ads/AdsSdk.h"

namespace vl {

// The SDK's (sender, data) pairs, passed through unchanged.
struct EventArgsEvent : Event<const ads::Sender&, const ads::EventArgs&> {};
struct FailedToLoadEvent : Event<const ads::Sender&, const ads::AdFailedToLoadEventArgs&> {};
struct RewardEvent : Event<const ads::Sender&, const ads::Reward&> {};

struct AdEventInbox;

class AdProviderBackground : public Singleton<AdProviderBackground> {
public:
    // Scene settings; the program holds no identifiers of its own.
    std::string appId;                 // passed to SDK initialisation
    std::string adUnitIdInterstitial;  // ad unit of every interstitial
    std::string adUnitIdRewarded;      // ad unit of every rewarded-video load
    std::string adUnitIdBanner;        // ad unit of the banner
    bool showBanner = true;            // start-up creates the bottom banner

    // Run-time state.
    std::shared_ptr<ads::BannerView> bannerView;            // none when showBanner is false
    std::shared_ptr<ads::InterstitialAd> interstitialAd;    // replaced at every interstitial request
    std::shared_ptr<ads::RewardedVideoAd> rewardedVideoAd;  // the SDK's shared one, from start-up

    EventArgsEvent OnBannerLoaded;
    FailedToLoadEvent OnBannerFailedToLoad;
    EventArgsEvent OnBannerOpening;
    EventArgsEvent OnBannerClosed;
    EventArgsEvent OnBannerLeavingApplication;
    EventArgsEvent OnInterstitialLoaded;
    FailedToLoadEvent OnInterstitialFailedToLoad;
    EventArgsEvent OnInterstitialOpening;
    EventArgsEvent OnInterstitialClosed;
    EventArgsEvent OnInterstitialLeavingApplication;
    EventArgsEvent OnRewardedVideoLoaded;
    FailedToLoadEvent OnRewardedVideoFailedToLoad;
    EventArgsEvent OnRewardedVideoOpening;
    EventArgsEvent OnRewardedVideoStarted;
    RewardEvent OnRewardedVideoRewarded;
    EventArgsEvent OnRewardedVideoClosed;
    EventArgsEvent OnRewardedVideoLeavingApplication;

    AdProviderBackground();
    ~AdProviderBackground() override;

    // Shows the ad if it is loaded; otherwise, and before start-up, does nothing and reports nothing.
    // A video asked for while an interstitial of ours is on screen (which the SDK would refuse)
    // is shown when that interstitial closes.
    void ShowInterstitial();
    void ShowRewardedVideo();
    bool IsInterstitialLoaded() const;
    bool IsRewardedVideoLoaded() const;

    void OnCreate() override;
    void OnStart() override;
    // The reload poll dies with the object's deactivation; it starts again when the object is back.
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardedVideo();
    void OnOwnInterstitialClosed();
    void SubscribeBannerEvents();
    void SubscribeInterstitialEvents();
    void SubscribeRewardedVideoEvents();
    Sequence AdReloadLoop();
    Sequence WaitForConsent();
    void StartAds();
    template <class Args, class E>
    int Forward(ads::AdEvent<Args>& source, E AdProviderBackground::*target);

    std::shared_ptr<ads::AdsSdk> sdk_;
    std::shared_ptr<AdEventInbox> inbox_;
    std::vector<std::function<void()>> rewardedUnsubscribe_;  // our handlers on the shared video
    bool started_ = false;
    SequenceHandle reloadLoop_;
    SequenceHandle consentWait_;
    bool interstitialOnScreen_ = false;  // opened and not closed yet
    bool videoWaiting_ = false;          // a video was asked for under it
};

}  // namespace vl
