// The handler list that every ad event uses.

#include <atomic>
#include <future>

#include "AdTestSupport.h"

namespace vl::ads::testing {
namespace {

using Trace = std::vector<std::string>;

// The refused empty handler must not disturb the list: the raise after it still reaches both real
// handlers in order.
TEST(AdEventList, RaisesHandlersInTheOrderAdded) {
    AdEvent<Reward> event;
    Trace trace;
    event.Add([&](const Sender&, const Reward& r) { trace.push_back("a:" + r.type); });
    event.Add([&](const Sender&, const Reward& r) { trace.push_back("b:" + r.type); });
    EXPECT_EQ(event.Add(nullptr), 0) << "an empty handler is refused";
    event.Raise(nullptr, {"hint", 1});
    EXPECT_EQ(trace, (Trace{"a:hint", "b:hint"}));
}

TEST(AdEventList, ChangesDuringARaiseApplyToWhatHasNotRunYet) {
    AdEvent<EventArgs> event;
    Trace trace;
    // Filled in only after the first handler is added, so that handler captures it by reference
    // and reads it when it runs.
    int second = 0;
    event.Add([&](const Sender&, const EventArgs&) {
        trace.push_back("first");
        event.Remove(second);
        event.Add([&](const Sender&, const EventArgs&) { trace.push_back("added"); });
    });
    second = event.Add([&](const Sender&, const EventArgs&) { trace.push_back("second"); });
    event.Raise(nullptr, {});
    EXPECT_EQ(trace, (Trace{"first"})) << "removed: skipped; added: waits for the next raise";
    trace.clear();
    // Each raise adds one more handler, but the new one waits its turn: this raise runs the one
    // added before, so "added" appears once, not twice.
    event.Raise(nullptr, {});
    EXPECT_EQ(trace, (Trace{"first", "added"}));
}

TEST(AdEventList, RemoveAllFromAHandlerStopsTheRestAndDoesNotWaitForItself) {
    AdEvent<EventArgs> event;
    Trace trace;
    event.Add([&](const Sender&, const EventArgs&) {
        trace.push_back("first");
        event.RemoveAll();
    });
    event.Add([&](const Sender&, const EventArgs&) { trace.push_back("second"); });
    event.Raise(nullptr, {});
    EXPECT_EQ(trace, (Trace{"first"}));
    EXPECT_TRUE(event.Empty());
}

// After RemoveAll returns, whatever the handlers captured may be freed: it must wait for a
// handler that another thread is running.
TEST(AdEventList, RemoveAllWaitsForAHandlerRunningOnAnotherThread) {
    AdEvent<EventArgs> event;
    std::promise<void> entered;
    std::atomic<bool> removing{false};
    std::atomic<bool> finished{false};
    event.Add([&](const Sender&, const EventArgs&) {
        // Tells the test that the handler is running. A promise can be set only once, so the event
        // must be raised only once.
        entered.set_value();
        while (!removing) std::this_thread::yield();
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();  // give a wrong RemoveAll time to return
        finished = true;
    });
    std::thread raiser([&] { event.Raise(nullptr, {}); });
    entered.get_future().wait();
    // Has to come before RemoveAll: the handler spins until it is set, and RemoveAll waits for the
    // handler, so the other order would hang.
    removing = true;
    event.RemoveAll();
    // Checked before the join, which would itself wait for the handler and hide a RemoveAll that
    // returned too early.
    EXPECT_TRUE(finished);
    raiser.join();
}

}  // namespace
}  // namespace vl::ads::testing
