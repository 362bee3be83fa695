// Which thread raises the network's events, and concurrent use from several threads (this
// program also runs under ThreadSanitizer).

#include <atomic>
#include <map>
#include <set>

#include "AdTestSupport.h"

namespace vl::ads::testing {
namespace {

// Checks which thread runs the handlers and that no event is lost when several threads use one
// network. Each log entry keeps the id of the thread that appended it, to be compared with the
// caller's and the worker's id. In worker mode an event may still be on its way when the call that
// caused it returns, so WaitIdle has to come before the log is read.
struct ThreadCase {
    const char* name;
    EventThread thread;
    bool rewardOnWorker;
    // Holds names exactly as the log spells them, including the reward's type and amount; a
    // misspelt one would be expected on the caller.
    std::set<std::string> onWorker;  // events raised on the worker; the rest on the caller
};

class DeliveryThreadTest : public AdNetworkTest, public ::testing::WithParamInterface<ThreadCase> {};

TEST_P(DeliveryThreadTest, RaisesEachEventOnTheConfiguredThread) {
    TestAdSettings settings;
    settings.eventThread = GetParam().thread;
    settings.rewardOnWorkerThread = GetParam().rewardOnWorker;
    Make(settings);
    AnyAd ad = CreateLoaded(AdKind::RewardedVideo);
    ad.show();
    net->WatchToEnd();
    net->WaitIdle();

    const auto caller = std::this_thread::get_id();
    const auto worker = net->WorkerThreadId();
    // If the two ids were equal, the comparison below could not tell a wrong thread from the right
    // one.
    ASSERT_NE(caller, worker);
    std::map<std::string, std::thread::id> threads;
    // Keeps one thread per name, which suffices because a single showing raises each of the five
    // events once.
    for (const SeenEvent& e : log.All()) threads[e.name] = e.thread;
    ASSERT_EQ(threads.size(), 5u) << "loaded, opening, started, rewarded, closed";
    for (const auto& [name, thread] : threads)
        EXPECT_EQ(thread, GetParam().onWorker.count(name) ? worker : caller) << name;
}

const std::set<std::string> kAll = {"loaded", "opening", "started", "rewarded:reward:1", "closed"};

INSTANTIATE_TEST_SUITE_P(Modes, DeliveryThreadTest,
                         ::testing::Values(ThreadCase{"Caller", EventThread::Caller, false, {}},
                                           ThreadCase{"Worker", EventThread::Worker, false, kAll},
                                           ThreadCase{"CallerRewardOnWorker", EventThread::Caller, true, {"rewarded:reward:1"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdNetworkTest, WorkerModeKeepsTheOrderOfOneShowing) {
    TestAdSettings settings;
    settings.eventThread = EventThread::Worker;
    Make(settings);
    AnyAd ad = CreateLoaded(AdKind::RewardedVideo);
    ad.show();
    // Plays the default video to its end, so the reward precedes the close.
    net->Advance(15);
    net->Close();
    net->WaitIdle();
    EXPECT_EQ(log.Names(), (Names{"loaded", "opening", "started", "rewarded:reward:1", "closed"}));
}

TEST_F(AdNetworkTest, WaitIdleInsideAWorkerHandlerReturns) {
    TestAdSettings settings;
    settings.eventThread = EventThread::Worker;
    Make(settings);
    auto ad = net->CreateInterstitial("unit");
    std::atomic<bool> returned{false};
    ad->loaded.Add([&](const Sender&, const EventArgs&) {
        // This handler runs on the worker. A wait for all work to finish would include the handler
        // itself and never end, so the call has to return early here.
        net->WaitIdle();
        returned = true;
    });
    ad->Load({});
    net->Advance(1);
    // Lets the handler finish before the flag is read and before the locals it captured by
    // reference go away.
    net->WaitIdle();
    EXPECT_TRUE(returned);
}

// The game's frame thread drives the network and shows the rewarded video over and over while
// another thread polls what the host draws and a third adds and removes handlers. Every showing
// must be heard exactly once.
TEST_F(AdNetworkTest, ConcurrentUseIsSafeAndLosesNoEvent) {
    TestAdSettings settings;
    settings.eventThread = EventThread::Worker;
    settings.loadDelaySeconds = 0.1;
    settings.fillRate = 0.7;
    settings.rewardedVideoSeconds = 0.3;
    Make(settings);
    auto rewarded = net->RewardedVideo();
    log.Attach(*rewarded);
    auto banner = net->CreateBanner("b", AdSize::SmartBanner, AdPosition::Bottom);
    banner->Load({});

    std::atomic<bool> done{false};
    std::thread poller([&] {
        while (!done) {
            (void)net->CurrentOverlay();
            (void)net->BannerState();
            (void)rewarded->IsLoaded();
            (void)net->Calls().size();
        }
    });
    std::thread subscriber([&] {
        while (!done) {
            // Changes the handler list of the event that each showing raises. The handler is
            // empty, so it leaves the log alone.
            const int id = rewarded->closed.Add([](const Sender&, const EventArgs&) {});
            rewarded->closed.Remove(id);
        }
    });

    // Counts successful WatchToEnd calls. Nothing else closes a video here, so the number must
    // match each of the four event counts.
    int showings = 0;
    for (int frame = 0; frame < 400; ++frame) {
        if (net->CurrentOverlay().kind == OverlayKind::Rewarded) {
            if (frame % 3 == 0 && net->WatchToEnd()) ++showings;
        } else if (rewarded->IsLoaded()) {
            rewarded->Show();
        } else if (frame % 5 == 0) {
            // The delay of 0.1 s is two frames of 0.05 s, so a load has its result before the next
            // attempt five frames later can supersede it.
            rewarded->Load({}, "r");
        }
        auto dropped = net->CreateInterstitial("i");  // dropped at once: its events go nowhere
        dropped->Load({});
        net->Advance(0.05);
    }
    // The loop may end with a video on screen whose "opening" is already logged; without this the
    // counts would differ by one.
    if (net->CurrentOverlay().kind == OverlayKind::Rewarded && net->WatchToEnd()) ++showings;
    net->WaitIdle();
    done = true;
    // Both threads use locals of this test and must be joined before those go away; destroying a
    // joinable std::thread also ends the program.
    poller.join();
    subscriber.join();

    const Names names = log.Names();
    const auto count = [&](const std::string& name) { return std::count(names.begin(), names.end(), name); };
    // Without this the equalities below would also hold if no video had ever been shown.
    EXPECT_GT(showings, 0);
    EXPECT_EQ(count("opening"), showings);
    EXPECT_EQ(count("started"), showings);
    EXPECT_EQ(count("rewarded:reward:1"), showings);
    EXPECT_EQ(count("closed"), showings);
}

}  // namespace
}  // namespace vl::ads::testing
