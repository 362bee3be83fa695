#include "game/services/AdProviderBackground.h"

#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/scene/Registry.h"
#include "game/services/AdsServices.h"
#include "game/services/PrivacyPolicyOnStart.h"

namespace vl {

void DescribeAdProviderBackground(Registry& registry) {
    registry.AddComponent<AdProviderBackground>()
        .Field("appId", &AdProviderBackground::appId)
        .Field("adUnitIdInterstitial", &AdProviderBackground::adUnitIdInterstitial)
        .Field("adUnitIdRewarded", &AdProviderBackground::adUnitIdRewarded)
        .Field("adUnitIdBanner", &AdProviderBackground::adUnitIdBanner)
        .Field("showBanner", &AdProviderBackground::showBanner);
}

// Hands SDK events to the provider on the frame thread. The SDK's handlers hold the inbox, never
// the provider, so a callback that comes late (after the provider is gone) finds it closed.
struct AdEventInbox {
    using Call = std::function<void(AdProviderBackground&)>;

    explicit AdEventInbox(AdProviderBackground& provider)
        : frameThread(std::this_thread::get_id()), owner(&provider) {}

    // Any thread.
    void Deliver(Call call) {
        if (std::this_thread::get_id() == frameThread) {
            if (owner) call(*owner);
            return;
        }
        std::lock_guard lock(mutex);
        if (!closed) pending.push_back(std::move(call));
    }

    // Frame thread.
    void Drain() {
        std::deque<Call> batch;
        {
            std::lock_guard lock(mutex);
            batch.swap(pending);
        }
        for (Call& call : batch)
            if (owner) call(*owner);  // a republished event may have destroyed the provider
    }

    // Frame thread. What is still queued is dropped outside the lock: it may hold the last
    // reference to an ad object.
    void Close() {
        owner = nullptr;
        std::deque<Call> dropped;
        std::lock_guard lock(mutex);
        closed = true;
        dropped.swap(pending);
    }

    const std::thread::id frameThread;
    AdProviderBackground* owner;  // read and written on the frame thread only

private:
    std::mutex mutex;
    std::deque<Call> pending;
    bool closed = false;
};

namespace {

// Republishes queued SDK events before the frame steps, whether or not the provider's own object
// is active, so a reward is never held back by a disabled provider.
class AdEventPump final : public WorldSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::AdEvents;
    explicit AdEventPump(World&) {}

    void Add(const std::shared_ptr<AdEventInbox>& inbox) { inboxes_.push_back(inbox); }

    void BeforeFrameSteps(float) override {
        std::erase_if(inboxes_, [](const std::weak_ptr<AdEventInbox>& w) { return w.expired(); });
        const auto inboxes = inboxes_;  // a republished event may start another provider
        for (const auto& weak : inboxes)
            if (auto inbox = weak.lock()) inbox->Drain();
    }

private:
    std::vector<std::weak_ptr<AdEventInbox>> inboxes_;
};

// Built anew for every load: no keywords, no test devices, no extras.
ads::AdRequest DefaultRequest() { return {}; }

}  // namespace

AdProviderBackground::AdProviderBackground() = default;
AdProviderBackground::~AdProviderBackground() = default;

void AdProviderBackground::OnCreate() {
    inbox_ = std::make_shared<AdEventInbox>(*this);
    world().Install<AdEventPump>().Add(inbox_);
}

void AdProviderBackground::OnStart() {
    world().DontDestroyOnLoad(object());

    const std::pair<const std::string*, const char*> identifiers[] = {
        {&appId, "appId is empty"},
        {&adUnitIdInterstitial, "adUnitIdInterstitial is empty"},
        {&adUnitIdRewarded, "adUnitIdRewarded is empty"},
        {&adUnitIdBanner, "adUnitIdBanner is empty"},
    };
    for (const auto& [value, message] : identifiers)
        if (value->empty()) log::Error(message);

    sdk_ = AdsServices::Ads();
    sdk_->Initialize(appId);
    // No banner, load or show before the privacy policy is accepted.
    if (PrivacyPolicyOnStart::Accepted()) StartAds();
    else consentWait_ = StartSequence(WaitForConsent());
}

Sequence AdProviderBackground::WaitForConsent() {
    co_await WaitUntil([] { return PrivacyPolicyOnStart::Accepted(); });
    StartAds();
}

void AdProviderBackground::StartAds() {
    if (showBanner) {
        RequestBanner();
        SubscribeBannerEvents();
    }
    RequestInterstitial();
    SubscribeInterstitialEvents();
    rewardedVideoAd = sdk_->RewardedVideo();
    RequestRewardedVideo();
    SubscribeRewardedVideoEvents();

    started_ = true;
    reloadLoop_ = StartSequence(AdReloadLoop());
}

void AdProviderBackground::OnEnable() {
    if (!started_ && sdk_ && !consentWait_.running()) consentWait_ = StartSequence(WaitForConsent());
    if (started_ && !reloadLoop_.running()) reloadLoop_ = StartSequence(AdReloadLoop());
}

void AdProviderBackground::OnDestroy() {
    if (inbox_) inbox_->Close();
    if (bannerView) bannerView->Destroy();
    if (interstitialAd) interstitialAd->Destroy();
    // The shared video stays with the SDK; only our handlers leave it.
    for (const auto& unsubscribe : rewardedUnsubscribe_) unsubscribe();
    rewardedUnsubscribe_.clear();
}

void AdProviderBackground::ShowInterstitial() {
    if (interstitialAd && interstitialAd->IsLoaded()) interstitialAd->Show();
}

void AdProviderBackground::ShowRewardedVideo() {
    if (interstitialOnScreen_) {
        videoWaiting_ = true;
        return;
    }
    if (rewardedVideoAd && rewardedVideoAd->IsLoaded()) rewardedVideoAd->Show();
}

void AdProviderBackground::OnOwnInterstitialClosed() {
    interstitialOnScreen_ = false;
    if (!videoWaiting_) return;
    videoWaiting_ = false;
    ShowRewardedVideo();
}

bool AdProviderBackground::IsInterstitialLoaded() const { return interstitialAd && interstitialAd->IsLoaded(); }

bool AdProviderBackground::IsRewardedVideoLoaded() const { return rewardedVideoAd && rewardedVideoAd->IsLoaded(); }

void AdProviderBackground::RequestBanner() {
    bannerView = sdk_->CreateBanner(adUnitIdBanner, ads::AdSize::SmartBanner, ads::AdPosition::Bottom);
    if (bannerView) bannerView->Load(DefaultRequest());
}

void AdProviderBackground::RequestInterstitial() {
    // The previous object is released unshown.
    interstitialAd = sdk_->CreateInterstitial(adUnitIdInterstitial);
    if (!interstitialAd) return;
    // Every object, not only the one republished: a video waits for whichever is on screen
    // (from its opening, so a show the SDK refused leaves nothing waiting).
    interstitialAd->opening.Add([inbox = inbox_](const ads::Sender&, const ads::EventArgs&) {
        inbox->Deliver([](AdProviderBackground& provider) { provider.interstitialOnScreen_ = true; });
    });
    interstitialAd->closed.Add([inbox = inbox_](const ads::Sender&, const ads::EventArgs&) {
        inbox->Deliver([](AdProviderBackground& provider) { provider.OnOwnInterstitialClosed(); });
    });
    interstitialAd->Load(DefaultRequest());
}

void AdProviderBackground::RequestRewardedVideo() {
    if (rewardedVideoAd) rewardedVideoAd->Load(DefaultRequest(), adUnitIdRewarded);
}

template <class Args, class E>
int AdProviderBackground::Forward(ads::AdEvent<Args>& source, E AdProviderBackground::*target) {
    return source.Add([inbox = inbox_, target](const ads::Sender& sender, const Args& args) {
        inbox->Deliver([target, sender, args](AdProviderBackground& provider) {
            (provider.*target).Invoke(sender, args);
        });
    });
}

void AdProviderBackground::SubscribeBannerEvents() {
    if (!bannerView) return;
    ads::BannerView& b = *bannerView;
    Forward(b.loaded, &AdProviderBackground::OnBannerLoaded);
    Forward(b.failedToLoad, &AdProviderBackground::OnBannerFailedToLoad);
    Forward(b.opening, &AdProviderBackground::OnBannerOpening);
    Forward(b.closed, &AdProviderBackground::OnBannerClosed);
    Forward(b.leavingApplication, &AdProviderBackground::OnBannerLeavingApplication);
}

// Only the object created at start-up is forwarded; those the reload loop creates later are not.
void AdProviderBackground::SubscribeInterstitialEvents() {
    if (!interstitialAd) return;
    ads::InterstitialAd& i = *interstitialAd;
    Forward(i.loaded, &AdProviderBackground::OnInterstitialLoaded);
    Forward(i.failedToLoad, &AdProviderBackground::OnInterstitialFailedToLoad);
    Forward(i.opening, &AdProviderBackground::OnInterstitialOpening);
    Forward(i.closed, &AdProviderBackground::OnInterstitialClosed);
    Forward(i.leavingApplication, &AdProviderBackground::OnInterstitialLeavingApplication);
}

void AdProviderBackground::SubscribeRewardedVideoEvents() {
    if (!rewardedVideoAd) return;
    // The video outlives us, so our handlers leave it at teardown.
    const std::weak_ptr<ads::RewardedVideoAd> video = rewardedVideoAd;
    const auto subscribe = [&](auto& source, auto target) {
        const int id = Forward(source, target);
        rewardedUnsubscribe_.push_back([video, &source, id] {
            if (const auto alive = video.lock()) source.Remove(id);
        });
    };
    ads::RewardedVideoAd& v = *rewardedVideoAd;
    subscribe(v.loaded, &AdProviderBackground::OnRewardedVideoLoaded);
    subscribe(v.failedToLoad, &AdProviderBackground::OnRewardedVideoFailedToLoad);
    subscribe(v.opening, &AdProviderBackground::OnRewardedVideoOpening);
    subscribe(v.started, &AdProviderBackground::OnRewardedVideoStarted);
    subscribe(v.rewarded, &AdProviderBackground::OnRewardedVideoRewarded);
    subscribe(v.closed, &AdProviderBackground::OnRewardedVideoClosed);
    subscribe(v.leavingApplication, &AdProviderBackground::OnRewardedVideoLeavingApplication);
}

Sequence AdProviderBackground::AdReloadLoop() {
    for (;;) {
        co_await WaitRealSeconds(0.5f);
        if (!IsInterstitialLoaded()) RequestInterstitial();
        if (!IsRewardedVideoLoaded()) RequestRewardedVideo();
    }
}

}  // namespace vl
