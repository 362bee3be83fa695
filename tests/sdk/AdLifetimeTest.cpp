// Ad objects that are destroyed, dropped or outlive their network: late events are not delivered
// and nothing is used after it is freed.

#include <future>

#include "AdTestSupport.h"

namespace vl::ads::testing {
namespace {

// Destroy is called on the concrete type, so the kind selects the cast. Whatever is not a banner
// is treated as an interstitial, so no other kind may be passed in.
void DestroyAd(AnyAd& ad) {
    if (ad.object->Kind() == AdKind::Banner)
        std::static_pointer_cast<BannerView>(ad.object)->Destroy();
    else
        std::static_pointer_cast<InterstitialAd>(ad.object)->Destroy();
}

struct DestroyCase {
    AdKind kind;
    EventThread thread;
};

class DestroyTest : public AdNetworkTest, public ::testing::WithParamInterface<DestroyCase> {
protected:
    // Builds the network again with the row's event thread, so each test in this class runs with
    // events raised by the caller and by the worker.
    void SetUp() override {
        TestAdSettings settings;
        settings.eventThread = GetParam().thread;
        Make(settings);
    }
};

TEST_P(DestroyTest, ALoadPendingAtDestroyRaisesNothing) {
    AnyAd ad = Create(GetParam().kind);
    ad.load();
    DestroyAd(ad);
    net->Advance(5);
    // In Worker mode an event may still be queued when Advance returns; an empty log means
    // something only after the queue has drained.
    net->WaitIdle();
    EXPECT_TRUE(log.Names().empty());
    EXPECT_FALSE(ad.isLoaded());
}

TEST_P(DestroyTest, EventsQueuedAtDestroyAreDropped) {
    // A slow handler on another ad holds the worker (or, in Caller mode, the caller) while the
    // target's loaded event waits behind it.
    auto blocker = net->CreateInterstitial("blocker");
    // Two signals: entered tells the test that the blocker's handler is running, and release lets
    // that handler go.
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::once_flag once;
    AnyAd target = Create(GetParam().kind);
    blocker->loaded.Add([&](const Sender&, const EventArgs&) {
        // A promise throws when set twice, so call_once guards against a second run of the
        // handler.
        std::call_once(once, [&] { entered.set_value(); });
        if (GetParam().thread == EventThread::Caller) {
            DestroyAd(target);  // nothing else can run while the caller is in here
            return;
        }
        released.wait();
    });
    // Loaded before the target, so that its event comes first and the target's has to wait behind
    // it.
    blocker->Load({});
    target.load();
    // Runs on its own thread because in Caller mode the handler runs inside Advance, while this
    // thread waits for entered.
    std::thread advancer([&] { net->Advance(1); });
    entered.get_future().wait();
    // In Worker mode the destroy happens here, while the handler is still held. It must come
    // before the release, or the target's event could be delivered first.
    if (GetParam().thread == EventThread::Worker) DestroyAd(target);
    release.set_value();
    advancer.join();
    net->WaitIdle();
    EXPECT_TRUE(log.Names().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DestroyTest,
    ::testing::Values(DestroyCase{AdKind::Banner, EventThread::Caller},
                      DestroyCase{AdKind::Banner, EventThread::Worker},
                      DestroyCase{AdKind::Interstitial, EventThread::Caller},
                      DestroyCase{AdKind::Interstitial, EventThread::Worker}),
    [](const auto& info) {
        // The thread is part of the name because each kind occurs twice and test names must be
        // unique.
        return std::string(KindLabel(info.param.kind)) +
               (info.param.thread == EventThread::Worker ? "Worker" : "Caller");
    });

TEST_F(AdNetworkTest, DestroyingTheShownInterstitialRemovesTheOverlaySilently) {
    AnyAd ad = CreateLoaded(AdKind::Interstitial);
    ad.show();
    // Forgets the events of loading and showing, so anything logged from here on comes from the
    // destroy.
    log.Clear();
    DestroyAd(ad);
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::None);
    // With the overlay gone there is nothing to close, so Close reports false and raises no late
    // closed event.
    EXPECT_FALSE(net->Close());
    EXPECT_TRUE(log.Names().empty());
}

TEST_F(AdNetworkTest, AnAdCanDestroyItselfFromItsOwnHandlerOnTheWorker) {
    TestAdSettings settings;
    settings.eventThread = EventThread::Worker;
    Make(settings);
    auto ad = net->CreateInterstitial("unit");
    ad->loaded.Add([](const Sender& sender, const EventArgs&) {
        // Uses the sender instead of capturing ad: a shared pointer stored in the ad's own handler
        // list would keep the ad alive.
        std::static_pointer_cast<InterstitialAd>(sender)->Destroy();
    });
    log.Attach(*ad);  // after the destroying handler: it is skipped once that one has run
    ad->Load({});
    net->Advance(1);
    net->WaitIdle();
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(log.Names().empty());
}

struct DropCase {
    AdKind kind;
    EventThread thread;
};

class DropTest : public AdNetworkTest, public ::testing::WithParamInterface<DropCase> {};

TEST_P(DropTest, AnAdDroppedWhileLoadingIsForgotten) {
    TestAdSettings settings;
    settings.eventThread = GetParam().thread;
    Make(settings);
    {
        // The inner scope ends with the load still pending, which drops the test's hold on the ad
        // without calling Destroy.
        AnyAd ad = Create(GetParam().kind);
        ad.load();
    }
    net->Advance(2);
    net->WaitIdle();
    EXPECT_TRUE(log.Names().empty());
    // A banner that nobody holds must not appear once its load would have finished.
    EXPECT_FALSE(net->BannerState().visible);
}

// Each kind is paired with one thread only, unlike in DestroyTest, which runs all four pairs.
INSTANTIATE_TEST_SUITE_P(Kinds, DropTest,
                         ::testing::Values(DropCase{AdKind::Banner, EventThread::Caller},
                                           DropCase{AdKind::Interstitial, EventThread::Worker}));

// Dropping a shown ad differs from destroying it: the overlay stays and can still be watched to
// its end.
TEST_F(AdNetworkTest, ADroppedInterstitialStaysOnScreenUntilClosed) {
    {
        AnyAd ad = CreateLoaded(AdKind::Interstitial);
        ad.show();
    }
    log.Clear();
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::Interstitial);
    EXPECT_TRUE(net->WatchToEnd());
    EXPECT_EQ(net->CurrentOverlay().kind, OverlayKind::None);
    EXPECT_TRUE(log.Names().empty()) << "nobody holds it to hear closed";
}

TEST_F(AdNetworkTest, AdsOutlivingTheirNetworkDoNothing) {
    auto banner = net->CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
    auto interstitial = net->CreateInterstitial("i");
    auto rewarded = net->RewardedVideo();
    log.Attach(*interstitial);
    interstitial->Load({});
    // Finishes the load while the network still exists, so the ad is loaded when the network goes
    // away.
    net->Advance(1);
    // All three ads are still held here, so the calls below reach ads whose network is gone.
    net.reset();
    // The load had succeeded, yet without a network the ad no longer counts as loaded.
    EXPECT_FALSE(interstitial->IsLoaded());
    interstitial->Show();
    interstitial->Load({});
    interstitial->Destroy();
    banner->Load({});
    banner->Hide();
    banner->Destroy();
    rewarded->Load({}, "r");
    rewarded->Show();
    EXPECT_FALSE(rewarded->IsLoaded());
    // The single entry comes from before the reset; none of the later calls raised an event, not
    // even a failure.
    EXPECT_EQ(log.Names(), Names{"loaded"});
}

}  // namespace
}  // namespace vl::ads::testing
