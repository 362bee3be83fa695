#pragma once
// Helpers for the ad network tests: an event log that subscribes to every event of an ad object,
// and a fixture that owns a network and hands out ads of any kind behind one small interface.

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "sdk/ads/TestAdNetwork.h"

namespace vl::ads::testing {

struct SeenEvent {
    std::string name;  // "loaded", "failed:<message>", "rewarded:<type>:<amount>", ...
    std::thread::id thread;
    const AdObject* sender;
};

// Thread-safe: workers append while the test reads.
class EventLog {
public:
    template <class Ad>
    void Attach(Ad& ad) {
        Hook(ad.loaded, [](const EventArgs&) { return std::string("loaded"); });
        Hook(ad.failedToLoad, [](const AdFailedToLoadEventArgs& a) { return "failed:" + a.message; });
        Hook(ad.opening, [](const EventArgs&) { return std::string("opening"); });
        Hook(ad.closed, [](const EventArgs&) { return std::string("closed"); });
        Hook(ad.leavingApplication, [](const EventArgs&) { return std::string("leaving"); });
        if constexpr (std::is_base_of_v<RewardedVideoAd, Ad>) {
            Hook(ad.started, [](const EventArgs&) { return std::string("started"); });
            Hook(ad.rewarded, [](const Reward& r) {
                std::ostringstream name;
                name << "rewarded:" << r.type << ":" << r.amount;
                return name.str();
            });
        }
    }

    std::vector<std::string> Names() const {
        std::lock_guard lock(mutex_);
        std::vector<std::string> names;
        for (const SeenEvent& e : seen_) names.push_back(e.name);
        return names;
    }

    std::vector<SeenEvent> All() const {
        std::lock_guard lock(mutex_);
        return seen_;
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        seen_.clear();
    }

private:
    template <class Args, class Namer>
    void Hook(AdEvent<Args>& event, Namer namer) {
        event.Add([this, namer](const Sender& sender, const Args& args) {
            std::lock_guard lock(mutex_);
            seen_.push_back({namer(args), std::this_thread::get_id(), sender.get()});
        });
    }

    mutable std::mutex mutex_;
    std::vector<SeenEvent> seen_;
};

// An ad of any kind, for tables that run over the kinds.
struct AnyAd {
    std::shared_ptr<AdObject> object;
    std::function<void()> load;
    std::function<bool()> isLoaded;
    std::function<void()> show;
};

class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override { Make({}); }

    // A fresh, initialised network; its error lines go to `errors`.
    void Make(TestAdSettings settings, const std::string& appId = "app") {
        settings.log = [this](std::string_view line) {
            std::lock_guard lock(errorsMutex);
            errors.emplace_back(line);
        };
        net = std::make_unique<TestAdNetwork>(std::move(settings));
        net->Initialize(appId);
    }

    AnyAd Create(AdKind kind, const std::string& adUnit = "unit") {
        switch (kind) {
            case AdKind::Banner:
                return Wrap(net->CreateBanner(adUnit, AdSize::SmartBanner, AdPosition::Bottom),
                            [](BannerView& ad) { ad.Load({}); });
            case AdKind::Interstitial:
                return Wrap(net->CreateInterstitial(adUnit), [](InterstitialAd& ad) { ad.Load({}); });
            case AdKind::RewardedVideo:
                return Wrap(net->RewardedVideo(), [adUnit](RewardedVideoAd& ad) { ad.Load({}, adUnit); });
        }
        return {};
    }

    // Logs the ad's events; the returned calls hold it weakly, so dropping `object` drops the ad.
    template <class Ad, class LoadCall>
    AnyAd Wrap(std::shared_ptr<Ad> ad, LoadCall load) {
        log.Attach(*ad);
        std::weak_ptr<Ad> weak = ad;
        return {ad, [weak, load] { if (auto a = weak.lock()) load(*a); },
                [weak] { auto a = weak.lock(); return a && a->IsLoaded(); },
                [weak] { if (auto a = weak.lock()) a->Show(); }};
    }

    // Loads and waits out the load delay.
    AnyAd CreateLoaded(AdKind kind) {
        AnyAd ad = Create(kind);
        ad.load();
        net->Advance(net->Settings().loadDelaySeconds);
        net->WaitIdle();
        EXPECT_TRUE(ad.isLoaded());
        return ad;
    }

    std::vector<std::string> Errors() {
        std::lock_guard lock(errorsMutex);
        return errors;
    }

    EventLog log;  // outlives the network, whose worker calls into it
    std::mutex errorsMutex;
    std::vector<std::string> errors;
    std::unique_ptr<TestAdNetwork> net;
};

inline const char* KindLabel(AdKind kind) {
    switch (kind) {
        case AdKind::Banner: return "Banner";
        case AdKind::Interstitial: return "Interstitial";
        case AdKind::RewardedVideo: return "RewardedVideo";
    }
    return "";
}

using Names = std::vector<std::string>;

}  // namespace vl::ads::testing
