#pragma once
// What the game needs of a mobile ads SDK. The game's ad provider is the only code that talks to
// it; a test ad network (TestAdNetwork.h) implements it offline, and a phone build would wrap a
// real SDK behind the same classes.
//
// Threading: every operation may be called from any thread. Events may be raised on a thread of
// the SDK's own, never while the SDK holds a lock, so a handler may call back into the SDK.
//
// Lifetime: ad objects are shared, and the SDK holds only weak references to banners and
// interstitials. Events on a destroyed object, or on one the game no longer holds, are not
// delivered: Destroy drops the events still queued for it and returns only once no other thread
// runs one of its handlers (see AdEvent::RemoveAll), so what the handlers captured may be freed
// afterwards. Calls on an object whose SDK is gone do nothing and report not loaded.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/ads/AdEvent.h"

namespace vl::ads {

// Targeting for one load. The game builds a new, empty one for every load.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::string> testDevices;
    std::map<std::string, std::string> extras;

    bool IsDefault() const { return keywords.empty() && testDevices.empty() && extras.empty(); }
};

enum class AdKind { Banner,
                    Interstitial,
                    RewardedVideo };

enum class AdSize {
    Banner,       // 320 x 50 dp
    SmartBanner,  // full screen width; the SDK chooses the height from the screen height
};

enum class AdPosition { Top,
                        Bottom };

// Plain event data.
struct EventArgs {};

struct AdFailedToLoadEventArgs {
    std::string message;  // why the load failed, for the log
};

struct Reward {
    std::string type;   // as configured for the ad unit
    double amount = 0;  // in units of `type`
};

// Base of every ad object, so one sender type serves all events.
class AdObject {
public:
    virtual ~AdObject() = default;
    virtual AdKind Kind() const = 0;
};

// A banner shows itself at its position as soon as it has loaded.
class BannerView : public AdObject {
public:
    AdEvent<EventArgs> loaded;
    AdEvent<AdFailedToLoadEventArgs> failedToLoad;
    AdEvent<EventArgs> opening;             // tapped: its content opens
    AdEvent<EventArgs> closed;              // its opened content closed
    AdEvent<EventArgs> leavingApplication;  // the tap leaves the game

    AdKind Kind() const final { return AdKind::Banner; }
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;  // undoes Hide
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
};

// A full-screen ad, shown once. After it has been shown and closed it reports not loaded.
class InterstitialAd : public AdObject {
public:
    AdEvent<EventArgs> loaded;
    AdEvent<AdFailedToLoadEventArgs> failedToLoad;
    AdEvent<EventArgs> opening;  // shown over the game
    AdEvent<EventArgs> closed;
    AdEvent<EventArgs> leavingApplication;

    AdKind Kind() const final { return AdKind::Interstitial; }
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;  // does nothing unless loaded
    virtual void Destroy() = 0;
};

// The SDK's one rewarded video, reloaded for every showing. It lives as long as the SDK, so it has
// no Destroy. A showing raises opening, started, then rewarded only if watched to the end, then
// closed.
class RewardedVideoAd : public AdObject {
public:
    AdEvent<EventArgs> loaded;
    AdEvent<AdFailedToLoadEventArgs> failedToLoad;
    AdEvent<EventArgs> opening;
    AdEvent<EventArgs> started;  // playback began
    AdEvent<Reward> rewarded;    // the user earned the reward
    AdEvent<EventArgs> closed;
    AdEvent<EventArgs> leavingApplication;

    AdKind Kind() const final { return AdKind::RewardedVideo; }
    virtual void Load(const AdRequest& request, const std::string& adUnit) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;  // does nothing unless loaded
};

class AdsSdk {
public:
    virtual ~AdsSdk() = default;
    // Called once, before any ad is loaded.
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnit, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnit) = 0;
    // The same object on every call.
    virtual std::shared_ptr<RewardedVideoAd> RewardedVideo() = 0;
};

}  // namespace vl::ads
