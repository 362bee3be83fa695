/*
 * Holds one ads SDK and one analytics SDK for the whole process behind a single mutex, and creates
 * the defaults when they are first asked for. Getters return shared pointers, so a caller's SDK
 * survives a later install or Reset. Tick drives the test network's clock from the host's frame.
 */
#include "game/services/AdsServices.h"

#include <cmath>
#include <mutex>

#include "engine/platform/Log.h"

namespace vl {
namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<ads::AdsSdk> ads;
    std::shared_ptr<ads::TestAdNetwork> testNetwork;  // `ads` when it is a test network
    std::shared_ptr<analytics::AnalyticsSdk> analytics;
};

Installed& State() {
    static Installed state;
    return state;
}

// The caller must already hold the mutex; it is not recursive, so locking here would be an error.
// Testing `ads` rather than `testNetwork` keeps an installed SDK of another kind from being
// replaced.
void EnsureAds(Installed& s) {
    if (s.ads) return;
    s.testNetwork = std::make_shared<ads::TestAdNetwork>(AdsServices::DefaultTestSettings());
    s.ads = s.testNetwork;
}

}  // namespace

ads::TestAdSettings AdsServices::DefaultTestSettings() {
    ads::TestAdSettings settings;
    settings.loadDelaySeconds = 0;
    settings.fillRate = 1;
    settings.eventThread = ads::EventThread::Caller;
    settings.log = [](std::string_view line) { log::Error(line); };
    return settings;
}

std::shared_ptr<ads::AdsSdk> AdsServices::Ads() {
    Installed& s = State();
    std::lock_guard lock(s.mutex);
    EnsureAds(s);
    return s.ads;
}

std::shared_ptr<ads::TestAdNetwork> AdsServices::TestNetwork() {
    Installed& s = State();
    std::lock_guard lock(s.mutex);
    EnsureAds(s);
    return s.testNetwork;
}

std::shared_ptr<analytics::AnalyticsSdk> AdsServices::Analytics() {
    Installed& s = State();
    std::lock_guard lock(s.mutex);
    if (!s.analytics) s.analytics = std::make_shared<analytics::LocalAnalytics>();
    return s.analytics;
}

void AdsServices::InstallAds(std::shared_ptr<ads::AdsSdk> sdk) {
    Installed& s = State();
    std::shared_ptr<ads::AdsSdk> old;  // released outside the lock: a network joins its worker
    std::lock_guard lock(s.mutex);
    old = std::move(s.ads);
    // Cast before the move below empties `sdk`. A null SDK leaves both pointers null, so the next
    // Ads() call builds the default network.
    s.testNetwork = std::dynamic_pointer_cast<ads::TestAdNetwork>(sdk);
    s.ads = std::move(sdk);
}

void AdsServices::InstallTestNetwork(std::shared_ptr<ads::TestAdNetwork> network) {
    InstallAds(std::move(network));
}

void AdsServices::InstallAnalytics(std::shared_ptr<analytics::AnalyticsSdk> sdk) {
    Installed& s = State();
    std::lock_guard lock(s.mutex);
    s.analytics = std::move(sdk);
}

void AdsServices::Reset() {
    Installed& s = State();
    // Declared outside the locked block, so whatever these release is destroyed after the mutex is
    // free.
    std::shared_ptr<ads::AdsSdk> oldAds;
    std::shared_ptr<ads::TestAdNetwork> oldNetwork;
    std::shared_ptr<analytics::AnalyticsSdk> oldAnalytics;
    {
        std::lock_guard lock(s.mutex);
        oldAds = std::move(s.ads);
        oldNetwork = std::move(s.testNetwork);
        oldAnalytics = std::move(s.analytics);
    }
}

bool AdsServices::FullScreenAdShowing() {
    // Asking creates the default network if no SDK has been installed yet.
    auto network = TestNetwork();
    return network && network->CurrentOverlay().kind != ads::OverlayKind::None;
}

void AdsServices::Tick(double realDelta) {
    // Written as a negated comparison because NaN fails every comparison and so is rejected too;
    // positive infinity needs its own test.
    if (!(realDelta >= 0) || std::isinf(realDelta)) return;
    std::shared_ptr<ads::TestAdNetwork> network;
    {
        Installed& s = State();
        std::lock_guard lock(s.mutex);
        // The copy keeps the network alive through Advance even if another is installed meanwhile.
        // No default is created here.
        network = s.testNetwork;
    }
    // Outside the lock: Advance raises events, and a handler may ask for the SDK again.
    if (network) network->Advance(realDelta);
}

}  // namespace vl
